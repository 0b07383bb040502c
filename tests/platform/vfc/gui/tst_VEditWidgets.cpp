/*
 * Drives the edit widgets with keys, clicks and focus changes on shown windows, then checks their
 * values, their texts and who holds the focus. The focus tests first wait for their window to be
 * active, since the controls decide when the focus leaves them. A call that opens a menu or dialog
 * does not return until it is answered, so the answer is queued beforehand with whenModalOpens and
 * its failed flag is checked afterwards.
 */
#include "vtest.h"
#include "GuiTestUtil.h"

#include "VClipboard.h"
#include "VPromptScript.h"
#include "VfcEditControlFormat.h"
#include "VAskDropEffect.h"
#include "VDateEdit.h"
#include "VEditMode.h"
#include "VNumberEdit.h"
#include "VNumberSelect.h"
#include "VPopupInfo.h"
#include "VTreeCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Answers every format id with the same pattern. The pattern is a public field so that a test can
// change it under a living control.
class Formats : public VfcEditControlFormat {
public:
    QString number = QStringLiteral("#.##0,00");
    QString GetControlFormat(int) const override { return number; }
};

// A pane that edits a value in place: it takes what the control holds,
// refusing "no".
class Pane : public QWidget {
public:
    QLineEdit *control = nullptr;
    QWidget *askedNext = nullptr;
    int validations = 0;
    // Counts each request to validate and consumes it by returning true; other events go on to
    // QWidget.
    bool event(QEvent *e) override
    {
        if (e->type() == VEditMode::ValidateEvent::EventType()) {
            ++validations;
            // Asked while the event is being handled, so that the test can compare it with the
            // widget that was about to take the focus.
            askedNext = EDITNextFocus();
            if (control && control->text() == QLatin1String("no"))
                EDITError();
            return true;
        }
        return QWidget::event(e);
    }
};

// A window with the control under test and a second field to move to.
struct Form {
    // Held by value: its destructor deletes its children, so the field handed to the constructor
    // has to come from new and must not be deleted by the test.
    QWidget window;
    QLineEdit *other;
    explicit Form(QWidget *field)
    {
        auto *layout = new QVBoxLayout(&window);
        field->setParent(&window);
        layout->addWidget(field);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        // Activation is only requested here and may come later, so a test waits with
        // qWaitForWindowActive before it relies on the focus.
        window.activateWindow();
    }
};

} // namespace

// Number and date controls, the edit mode, the drop question, tree commands
// and the pattern picker, driven with keys and clicks.
class tst_VEditWidgets : public QObject {
    Q_OBJECT
private slots:
    void numberEditTakesWhatIsTyped()
    {
        VPromptScript prompt;
        auto *edit = new VNumberEdit;
        Form form(edit);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        edit->SetPattern(QStringLiteral("#.##0,00"));
        // Six keys are typed but one signal is expected, because the value is taken when the
        // control is left and not at each key.
        QSignalSpy changed(edit, &VNumberEdit::valueChanged);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1234,5"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->GetValue(), 1234.5);
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
        QCOMPARE(changed.size(), 1);
        // No message may have been shown for a good number.
        QVERIFY(prompt.Texts().isEmpty());
    }

    void numberEditRefusesAWordAndKeepsTheFocus()
    {
        VPromptScript prompt;
        auto *edit = new VNumberEdit;
        Form form(edit);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        edit->SetValue(7);
        edit->setFocus();
        // With the old text selected, the typed word replaces it instead of being added to "7,00".
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("sette"));
        form.other->setFocus();
        QCOMPARE(prompt.Texts().size(), 1);
        // The message has to show a sample number, so that the user sees the form that is
        // expected.
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("1.234,50")));
        QVERIFY(edit->hasFocus());
        // The refused word does not touch the value: it stays 7 while the text is still wrong, and
        // that is what Escape can go back to.
        QCOMPARE(edit->GetValue(), 7.0);
        // Escape puts the value back.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QStringLiteral("7,00"));
    }

    void controlsRedrawWhenPatternsChange()
    {
        // Declared before the number control, so it is destroyed after it and the control never
        // outlives the object it asks for its pattern.
        Formats formats;
        VNumberEdit number;
        number.SetFormat(&formats, 1);
        number.SetValue(2.5);
        VDateEdit date;
        date.SetValue(QDateTime(QDate(2025, 3, 5), QTime(), Qt::LocalTime));
        QCOMPARE(number.text(), QStringLiteral("2,50"));
        QCOMPARE(date.text(), QStringLiteral("05/03/2025"));
        formats.number = QStringLiteral("0,000");
        // Changing the pattern does not reach the controls by itself; the refresh makes them ask
        // again, and 2.5 goes from "2,50" to "2,500".
        VfcEditControlFormat::RefreshAllEditControls();
        QCOMPARE(number.text(), QStringLiteral("2,500"));
    }

    void editModeLetsTheOwnerRefuse()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *pane = new Pane;
        auto *paneLayout = new QVBoxLayout(pane);
        auto *control = new QLineEdit(pane);
        auto *inPane = new QLineEdit(pane);
        paneLayout->addWidget(control);
        paneLayout->addWidget(inPane);
        pane->control = control;
        auto *outside = new QLineEdit(&window);
        layout->addWidget(pane);
        layout->addWidget(outside);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        control->setFocus();
        EDITBegin(control, pane);
        inPane->setFocus(); // inside the pane: nothing to decide
        QCOMPARE(pane->validations, 0);
        control->setFocus();
        QTest::keyClicks(control, QStringLiteral("no"));
        // The pane refuses "no": it is asked once, it learns where the focus was going, and the
        // focus comes back to the control.
        outside->setFocus();
        QCOMPARE(pane->validations, 1);
        QCOMPARE(pane->askedNext, outside);
        QVERIFY(control->hasFocus());
        control->setText(QStringLiteral("sì"));
        outside->setFocus();
        QCOMPARE(pane->validations, 2);
        QVERIFY(outside->hasFocus());
        // Once the mode has ended, leaving the control asks nothing, so the count stays at 2
        // below.
        EDITEnd();
        control->setFocus();
        outside->setFocus();
        QCOMPARE(pane->validations, 2);
    }

    void dropQuestion_data()
    {
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("downs"); // -1: no menu expected
        QTest::addColumn<int>("effect");
        // The effects are bits: 1 is copy, 2 is move, 3 offers both. A single effect leaves
        // nothing to ask and is returned directly.
        QTest::newRow("one effect, no question") << 1 << -1 << 1;
        // The first Down selects the first entry, so two reach move and three reach cancel, which
        // gives 0.
        QTest::newRow("copy or move: move") << 3 << 2 << 2;
        QTest::newRow("copy or move: cancel") << 3 << 3 << 0;
    }
    void dropQuestion()
    {
        QFETCH(int, offered);
        QFETCH(int, downs);
        QFETCH(int, effect);
        bool failed = false;
        bool asked = false;
        // Queued only when a menu is expected, since the action writes to locals of this function
        // and has to run while they exist.
        if (downs >= 0) {
            whenModalOpens(
                [&](QWidget *popup) {
                    asked = true;
                    for (int i = 0; i < downs; ++i)
                        QTest::keyClick(popup, Qt::Key_Down);
                    QTest::keyClick(popup, Qt::Key_Return);
                },
                &failed);
        }
        // The queued action runs inside this call, from the event loop of the menu.
        QCOMPARE(VAskDropEffect(offered, QPoint(20, 20)), effect);
        QCOMPARE(asked, downs >= 0);
        QVERIFY(!failed);
    }

    void treeCommands()
    {
        QStandardItemModel model;
        auto *root = new QStandardItem(QStringLiteral("Lavori"));
        auto *folder = new QStandardItem(QStringLiteral("Scuola"));
        folder->appendRow(new QStandardItem(QStringLiteral("Computo")));
        root->appendRow(folder);
        model.appendRow(root);
        // Enough rows to overflow a tree 200 pixels high; without them there would be nothing to
        // scroll.
        for (int i = 0; i < 60; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Archivio %1").arg(i)));
        QTreeView tree;
        tree.setModel(&model);
        tree.resize(200, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));

        // The last argument says whether the levels below are included: with false only the root
        // opens and its folder stays closed.
        VTreeExpand(&tree, root->index(), false);
        QVERIFY(tree.isExpanded(root->index()));
        QVERIFY(!tree.isExpanded(folder->index()));
        VTreeExpand(&tree, root->index(), true);
        QVERIFY(tree.isExpanded(folder->index()));
        VTreeCollapse(&tree, root->index(), true);
        QVERIFY(!tree.isExpanded(root->index()));
        // The folder was closed too and not merely hidden by its closed parent, so opening the
        // root again would not show its contents.
        QVERIFY(!tree.isExpanded(folder->index()));

        // Near the bottom edge a drag scrolls one line and names the item there.
        const int before = tree.verticalScrollBar()->value();
        const QPoint nearBottom(10, tree.viewport()->height() - 3);
        const QModelIndex under = VTreeScroll(&tree, nearBottom);
        QCOMPARE(tree.verticalScrollBar()->value(), before + 1);
        QCOMPARE(under, tree.indexAt(nearBottom));
        QVERIFY(under.isValid());
        // Away from the edges the same call must leave the scroll position alone.
        const QPoint middle(10, tree.viewport()->height() / 2);
        VTreeScroll(&tree, middle);
        QCOMPARE(tree.verticalScrollBar()->value(), before + 1);
    }

    void patternPickerOffersOkOnlyForAUsablePattern()
    {
        bool failed = false;
        QString previewSeen;
        whenModalOpens(
            [&](QWidget *w) {
                auto *edit = w->findChild<QLineEdit *>(QStringLiteral("pattern"));
                auto *ok = w->findChild<QPushButton *>(QStringLiteral("IDOK"));
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("#.##0;[Viola]"));
                // Read before the list is clicked, because choosing a good pattern enables the
                // button again.
                const bool refused = !ok->isEnabled();
                auto *list = w->findChild<QListWidget *>(QStringLiteral("patterns"));
                const QList<QListWidgetItem *> euro = list->findItems(QStringLiteral("#.##0,00 €"), Qt::MatchExactly);
                // Item rectangles are in viewport coordinates, so the click goes to the viewport
                // and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(euro.first()).center());
                previewSeen = w->findChild<QLabel *>(QStringLiteral("preview"))->text();
                if (refused && ok->isEnabled())
                    QTest::mouseClick(ok, Qt::LeftButton);
            },
            &failed);
        // Goes in as the current pattern and comes back as the chosen one, so it has to differ
        // from the pattern picked in the dialog.
        QString text = QStringLiteral("0,00");
        QVERIFY(VNumberSelect::Select(nullptr, text));
        QVERIFY(!failed);
        QCOMPARE(text, QStringLiteral("#.##0,00 €"));
        QVERIFY(previewSeen.startsWith(QStringLiteral("1.234,50 €")));
    }

    void popupInfoShowsOnceAndGoesOnClick()
    {
        QWidget window;
        window.resize(400, 300);
        window.show();
        VPopupInfo *first = VPopupInfo::Show(QStringLiteral("Primo"), &window);
        // A QPointer becomes null when its object is destroyed, which lets the test see the
        // deletion without touching a dead widget.
        QPointer<VPopupInfo> firstGone(first);
        VPopupInfo *note = VPopupInfo::Show(QStringLiteral("Il filtro è già applicato."), &window);
        // Deferred deletions wait for an event loop, so they are delivered by hand. Showing the
        // second note has to have dismissed the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!firstGone);
        QVERIFY(note->isVisible());
        QCOMPARE(note->GetText(), QStringLiteral("Il filtro è già applicato."));
        QPointer<VPopupInfo> gone(note);
        QTest::mouseClick(note, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
    }
};

VTEST_CLASS(tst_VEditWidgets)
#include "tst_VEditWidgets.moc"
