#include "vtest.h"
#include "GuiTestUtil.h"

#include "VPromptMessageBox.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QPushButton>
#include <QtTest>

// The desktop prompt answered with real clicks and keys.
class tst_VPromptMessageBox : public QObject {
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QString>("action"); // a button's name, or "Escape" / "Return"
        QTest::addColumn<int>("answer");
        const unsigned ync = VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION;
        QTest::newRow("click no") << ync << "IDNO" << int(VPrompt::IDNO);
        QTest::newRow("escape cancels") << ync << "Escape" << int(VPrompt::IDCANCEL);
        QTest::newRow("return takes the default") << ync << "Return" << int(VPrompt::IDYES);
        QTest::newRow("return takes the second default")
            << unsigned(VPrompt::MB_YESNO | VPrompt::MB_DEFBUTTON2) << "Return" << int(VPrompt::IDNO);
        QTest::newRow("click retry") << unsigned(VPrompt::MB_ABORTRETRYIGNORE) << "IDRETRY" << int(VPrompt::IDRETRY);
        QTest::newRow("escape on a plain message") << unsigned(VPrompt::MB_OK | VPrompt::MB_ICONSTOP) << "Escape"
                                                   << int(VPrompt::IDOK);
    }
    void answers()
    {
        QFETCH(unsigned, type);
        QFETCH(QString, action);
        QFETCH(int, answer);
        VPromptMessageBox prompt;
        bool failed = false;
        QString shownText;
        whenModalOpens(
            [&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box)
                    return;
                shownText = box->text();
                if (action == QLatin1String("Escape"))
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (action == QLatin1String("Return"))
                    QTest::keyClick(box, Qt::Key_Return);
                else if (auto *b = box->findChild<QPushButton *>(action))
                    QTest::mouseClick(b, Qt::LeftButton);
            },
            &failed);
        QCOMPARE(prompt.MessageBox(QStringLiteral("Eliminare <b>l'archivio</b>?"), type), answer);
        QVERIFY(!failed);
        // Texts are shown as they are, not as markup.
        QCOMPARE(shownText, QStringLiteral("Eliminare <b>l'archivio</b>?"));
    }

    // A message while a modal window is open comes over it, as a window of
    // its own, even when that window is not the active one (the window
    // manager gave the focus to another program): its box is answered.
    void overTheModalWindow()
    {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(nullptr);
        VPromptMessageBox prompt;
        QWindow *over = nullptr;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                look.stop();
                over = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("IDNO")), Qt::LeftButton);
                if (box->isVisible())
                    box->reject(); // blocked: the test must not hang
            }
        });
        look.start();
        QCOMPARE(prompt.MessageBox(QStringLiteral("Continuare?"), VPrompt::MB_YESNO), int(VPrompt::IDNO));
        QCOMPARE(over, dialog.windowHandle());
    }

    void buttonsFollowTheTypeAndTheLanguage()
    {
        std::unique_ptr<QMessageBox> box(VPromptMessageBox::CreateBox(QStringLiteral("?"), VPrompt::MB_YESNOCANCEL));
        const QList<QAbstractButton *> buttons = box->buttons();
        QCOMPARE(buttons.size(), 3);
        auto *yes = box->findChild<QPushButton *>(QStringLiteral("IDYES"));
        QVERIFY(yes);
        QCOMPARE(yes->text(), QStringLiteral("Sì"));
        QCOMPARE(box->defaultButton(), yes);
    }
};

VTEST_CLASS(tst_VPromptMessageBox)
#include "tst_VPromptMessageBox.moc"
