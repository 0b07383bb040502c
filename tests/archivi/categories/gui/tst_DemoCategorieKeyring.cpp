#include "vtest.h"

#include "DemoCategorieHost.h"
#include "DemoCategorieStart.h"
#include "VArchivi.h"
#include "VTestArchiviDatabase.h"
#include "VTestNoKeyring.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// lumo_categorie_demo --lavoro on the server job database that LumoServerN's
// settings name with its password written there, and no keyring to take
// it: the host opens on the database with that password, and the keyring's
// message stays up beside it until its OK, never in the window's way.
class tst_DemoCategorieKeyring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_password;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VdbDatabase job;
        VTestArchiviDatabase::Create(job, m_dir, QStringLiteral("lavoro.db"));
        QVERIFY(job.IsServer());
        job.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[Delete],[IsUnico],[BancaDati],[Lavoro]) VALUES (?,1,0,0,0,0)"),
                    {QStringLiteral("Computo metrico")});
        QFile passwordFile(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
        QVERIFY(passwordFile.open(QIODevice::ReadOnly));
        m_password = QString::fromUtf8(passwordFile.readAll()).trimmed();
        QVERIFY(!m_password.isEmpty());
        // LumoServerN's settings name the job database with the password,
        // as a user writes it.
        VdbConnectionString settings(job);
        settings.SetValue(QStringLiteral("Password"), m_password);
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
        settings.WriteToRegistry(QStringLiteral("Database"));
        QCoreApplication::setApplicationName(name);
        job.Close();
    }

    void opensWithThePasswordOfTheSettings()
    {
        VTestNoKeyring none;
        // A message that the start would wait for is answered, so that the
        // test ends.
        QString waitedFor;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                waitedFor = box->text();
                box->done(QMessageBox::Ok);
            }
        });
        answer.start();
        DemoCategorieStart start({QStringLiteral("--lavoro")});
        QString error;
        const bool opened = start.Open(error);
        answer.stop();
        QVERIFY2(opened, qPrintable(error));
        QVERIFY2(waitedFor.isEmpty(), qPrintable(waitedFor));
        QVERIFY(QTest::qWaitForWindowExposed(start.Host()));
        QVERIFY(start.Host()->GetArchive()->GetDatabase()->IsServer());

        // The message is up, over the host, without the password; a click
        // on its OK ends it.
        QPointer<QMessageBox> told;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                told = box;
        QVERIFY(told);
        QVERIFY2(told->text().contains(QStringLiteral("keyring")), qPrintable(told->text()));
        QVERIFY(!told->text().contains(m_password));
        QTest::mouseClick(told->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        QTRY_VERIFY(!told);
        QVERIFY(start.Host()->isVisible());
    }
};

VTEST_SERVER_CLASS(tst_DemoCategorieKeyring)
#include "tst_DemoCategorieKeyring.moc"
