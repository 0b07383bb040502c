#include "vtest.h"
#include "GuiTestUtil.h"

#include "VPromptMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QPushButton>
#include <QtTest>
#include <memory>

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

    // A notice that nothing waits for: Notify returns with the box up and
    // not modal. A modal dialog opened after it takes the box over itself,
    // where a click still answers it (neither blocked nor behind) while the
    // dialog keeps the keyboard; a dialog closed first leaves the box up on
    // its own. Two notices up together both do so.
    void noticeWaitsForNoOne_data()
    {
        QTest::addColumn<QString>("dialogEnd"); // before the notices' answer: "", "reject", "delete"
        QTest::addColumn<int>("notices");
        QTest::newRow("answered over the dialog") << QString() << 1;
        QTest::newRow("dialog closed first") << QStringLiteral("reject") << 1;
        QTest::newRow("dialog deleted first") << QStringLiteral("delete") << 1;
        QTest::newRow("two notices over the dialog") << QString() << 2;
        QTest::newRow("two notices, dialog closed first") << QStringLiteral("reject") << 2;
    }
    void noticeWaitsForNoOne()
    {
        QFETCH(QString, dialogEnd);
        QFETCH(int, notices);
        VPromptMessageBox prompt;
        QList<QPointer<QMessageBox>> boxes;
        int answered = 0;
        for (int n = 0; n < notices; ++n) {
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            prompt.Notify(QStringLiteral("Il portachiavi non c'è (%1)").arg(n + 1), VPrompt::MB_ICONEXCLAMATION, [&answered] { ++answered; });
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible() && !before.contains(w))
                    boxes << b;
            QCOMPARE(boxes.size(), n + 1);
            QVERIFY(!boxes.last()->isModal());
            QCOMPARE(boxes.last()->icon(), QMessageBox::Warning);
            QVERIFY(QTest::qWaitForWindowExposed(boxes.last()));
        }

        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowModality(Qt::ApplicationModal);
        auto *edit = new QLineEdit(dialog.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        for (const QPointer<QMessageBox> &box : boxes)
            QTRY_VERIFY(box->isVisible() && box->windowHandle() && box->windowHandle()->transientParent() == dialog->windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), dialog.get());
        QTest::keyClicks(edit, QStringLiteral("ok"));
        QCOMPARE(edit->text(), QStringLiteral("ok"));
        if (dialogEnd == QLatin1String("delete"))
            dialog.reset();
        else if (dialogEnd == QLatin1String("reject"))
            dialog->reject();
        if (!dialogEnd.isEmpty()) {
            for (const QPointer<QMessageBox> &box : boxes)
                QTRY_VERIFY(box && box->isVisible() && box->windowHandle() && !box->windowHandle()->transientParent());
        }
        QCOMPARE(answered, 0);
        for (const QPointer<QMessageBox> &box : boxes) {
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
            QTRY_VERIFY(!box);
        }
        QCOMPARE(answered, notices);
    }

    // A text already up is not shown twice: its one answer answers both.
    void sameNoticeShownOnce()
    {
        VPromptMessageBox prompt;
        int answered = 0;
        const auto notices = [] {
            QList<QMessageBox *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                    boxes << b;
            return boxes;
        };
        for (int n = 0; n < 2; ++n)
            prompt.Notify(QStringLiteral("Il portachiavi non c'è"), VPrompt::MB_ICONEXCLAMATION, [&answered] { ++answered; });
        QCOMPARE(notices().size(), 1);
        QPointer<QMessageBox> box = notices().first();
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        QTRY_VERIFY(!box);
        QCOMPARE(answered, 2);
        // Answered, the text is told again.
        prompt.Notify(QStringLiteral("Il portachiavi non c'è"), VPrompt::MB_ICONEXCLAMATION, [&answered] { ++answered; });
        QCOMPARE(notices().size(), 1);
        box = notices().first();
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box);
        QCOMPARE(answered, 3);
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
