#include "vtest.h"

#include "CLumoServerApp.h"
#include "VPrompt.h"
#include "VPromptMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The program's message boxes carry the product's name, not the name of
// the executable; its own name, which its folders and log go by, stays.
class tst_ProgramTitle : public QObject {
    Q_OBJECT
    QString m_displayName;
private slots:
    void init() { m_displayName = QGuiApplication::applicationDisplayName(); }
    void cleanup() { QGuiApplication::setApplicationDisplayName(m_displayName); }

    void messageBoxesNameTheProduct()
    {
        const QString name = QCoreApplication::applicationName();
        QTemporaryDir dir;
        CLumoServerApp app(dir.filePath(QStringLiteral("LumoServerN")));
        app.InitApplication();
        std::unique_ptr<QMessageBox> box(VPromptMessageBox::CreateBox(QStringLiteral("Testo"), VPrompt::MB_OK));
        QCOMPARE(box->windowTitle(), QStringLiteral("Quarzel"));
        QCOMPARE(QCoreApplication::applicationName(), name);
    }
};

VTEST_CLASS(tst_ProgramTitle)
#include "tst_ProgramTitle.moc"
