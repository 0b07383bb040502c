/*
 * Drives the markup editor, its context menu, command picker, find box and ribbon with keys,
 * clicks and commands, then compares the resulting text, selection or button state. A modal window
 * keeps control until it closes, so the tests that open one first hand whenModalOpens a function
 * that works on the window, then trigger it, and check the failed flag once the trigger returns.
 * Positions in the text are counted from 0.
 */
#include "vtest.h"
#include "GuiTestUtil.h"
#include "VArchivi.h"
#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VEditControlFind.h"
#include "VEditRibbon.h"
#include "VEditRibbonBar.h"
#include "VEditor.h"
#include "VEditorRuntime.h"
#include "VMenu.h"
#include "VPrintWizard.h"
#include "VPrintWizardModel.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The picker test needs an archive to point the print property at, not its contents, so Import
// reads nothing and returns 0.
class NoArchive : public VArchivi {
public:
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

// A window around the find box that takes its notification, or not.
class Site : public QWidget, public VEditControlFindSite, public VCmdTarget {
public:
    // The answer given to the find box: true means the site has dealt with the notification, and
    // no command follows.
    bool take = false;
    int notified = 0, commands = 0;
    bool OnControlNotify(VEditControlFind *, int code) override
    {
        // Adds 0 or 1, so notifications with other codes leave the count alone.
        notified += code == NotifyExecute;
        return take;
    }
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        // The id the find box is created with in findBox(); false tells the caller that the
        // command is not handled here.
        if (id != 57636)
            return false;
        // A null update means "run the command"; otherwise only its state is asked for, which must
        // not count as a run.
        if (!update)
            ++commands;
        return true;
    }
};

// Looks at every depth of the tree for an item whose whole text matches, and returns null when
// there is none.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class tst_EditorWindows : public QObject {
    Q_OBJECT
private slots:
    // Hosts get the markup view from the runtime, with their properties.
    void runtimeMakesTheMarkupView()
    {
        VEditorRuntime runtime;
        runtime.SetProperty(VEditorMarkup::s_lpszPropertyBreve, 1);
        // The caller owns the view that CreateView() returns, hence the unique_ptr.
        std::unique_ptr<VEditorView> view(runtime.CreateView());
        auto *editor = qobject_cast<VEditor *>(view.get());
        QVERIFY(editor);
        int on = 0;
        // "on" starts at 0, so the 1 checked next can only have been written by this call.
        QCOMPARE(editor->GetEditorProperty(VEditorMarkup::s_lpszPropertyBreve, on), 1);
        QCOMPARE(on, 1);
    }

    // F5 marks the selection as a law, then as a marker.
    void f5()
    {
        VEditor editor;
        editor.SetData("{\\rtf1\\ansi\\pard uno due\\par}");
        // The end is not included: in "uno due", 4 to 7 covers exactly "due".
        editor.SetSelection(4, 7);
        QTest::keyClick(&editor, Qt::Key_F5);
        QCOMPARE(editor.GetDataText(-1, 0), QStringLiteral("uno {tag}{legge}due{fine legge}{fine tag}"));
        editor.SetReadOnly(true);
        // With everything selected, F5 has something to mark, so unchanged text shows that
        // read-only mode stopped it and not an empty selection.
        editor.SetSelectionAll();
        QTest::keyClick(&editor, Qt::Key_F5);
        QCOMPARE(editor.GetDataText(-1, 0), QStringLiteral("uno {tag}{legge}due{fine legge}{fine tag}"));
    }

    // Without properties the menu is the editor's own; each property adds
    // its entry, and choosing one runs it.
    void contextMenu()
    {
        VEditor editor;
        editor.SetData("{\\rtf1\\ansi\\pard abc\\par}");
        std::unique_ptr<QMenu> plain(editor.CreateContextMenu());
        QVERIFY(!plain->findChild<QAction *>(QStringLiteral("cmd49297")));
        // Counted before any property is set, as the baseline that the menu with properties must
        // exceed.
        const int own = int(plain->actions().size());

        editor.SetEditorProperty(VEditorMarkup::s_lpszPropertyLegge, 1);
        editor.SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, QStringLiteral("voce"));
        std::unique_ptr<QMenu> menu(editor.CreateContextMenu());
        QVERIFY(menu->actions().size() > own);
        // The chosen entry wraps the selection, so "abc" has to be selected before the menu opens.
        // The value of the key property, "voce", becomes the name in both markers.
        editor.SetSelectionAll();
        bool failed = false;
        // Registered before the event is sent, since sendEvent() returns only after the menu has
        // closed.
        whenModalOpens(
            [](QWidget *w) {
                auto *popup = qobject_cast<QMenu *>(w);
                for (QAction *a : popup->actions())
                    if (a->text().startsWith(QStringLiteral("Crea voce")))
                        popup->setActiveAction(a);
                QTest::keyClick(popup, Qt::Key_Return);
            },
            &failed);
        // The event goes to the viewport, which receives the input of a scroll area, and carries
        // the same point in local and in screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), editor.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor.viewport(), &event);
        QVERIFY(!failed);
        QCOMPARE(editor.GetDataText(-1, 0), QStringLiteral("{voce}abc{fine voce}"));
    }

    // The picker: OK only on a command, a heading's double click does
    // nothing, the chosen command goes into the text coloured.
    void printPicker()
    {
        NoArchive archive;
        VEditor editor;
        editor.SetData("{\\rtf1\\ansi\\pard Data: \\par}");
        // The archive is passed by address and is declared before the editor, so it is destroyed
        // after it.
        editor.SetEditorProperty(VEditorMarkup::s_lpszPropertyPrint, VEditorMarkup::ArchiveValue(&archive));
        // Just behind "Data: ", which is six characters long; the command is expected there.
        editor.SetCursor(6);
        bool failed = false;
        whenModalOpens(
            [](QWidget *w) {
                auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("commands"));
                auto *ok = w->findChild<QPushButton *>(QStringLiteral("okButton"));
                w->findChild<QComboBox *>(QStringLiteral("sources"))->setCurrentIndex(0);
                QTreeWidgetItem *page = tree->topLevelItem(0);
                QCOMPARE(page->text(0), QStringLiteral("Pagina"));
                QVERIFY(!ok->isEnabled());
                // visualItemRect() works in viewport coordinates, so the double click has to go to
                // the viewport and not to the tree.
                const QRect r = tree->visualItemRect(page);
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
                QVERIFY(w->isVisible());
                QTreeWidgetItem *data = findItem(tree, QStringLiteral("Stampa.Nuova Pagina"));
                tree->setCurrentItem(data);
                QVERIFY(ok->isEnabled());
                QTest::mouseClick(ok, Qt::LeftButton);
            },
            &failed);
        // With a null update this runs the command, and it comes back only after the picker has
        // closed.
        editor.OnCmdMsg(VEditorMarkup::CmdPrint, nullptr);
        QVERIFY(!failed);
        QCOMPARE(editor.GetDataText(-1, 0), QStringLiteral("Data: {Stampa.Nuova Pagina}"));
        int s, e;
        QVERIFY(editor.GetSelection(s, e));
        // The inserted command stays selected, braces included: 19 characters of "Stampa.Nuova
        // Pagina" and two braces make 21.
        QCOMPARE(e - s, 21);
    }

    // A site that takes the notification gets no command; one that does
    // not gets the command once.
    void findBox()
    {
        Site site;
        auto *find = new VEditControlFind(57636, &site);
        find->SetSite(&site);
        site.take = true;
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(site.notified, 1);
        QCOMPARE(site.commands, 0);
        site.take = false;
        QTest::keyClick(find, Qt::Key_Return);
        // The notification is sent in both cases, so this count goes on to 2, while the command
        // follows only when the site declines.
        QCOMPARE(site.notified, 2);
        QCOMPARE(site.commands, 1);
        find->setText(QStringLiteral("scavo"));
        std::unique_ptr<VEditControlFind> copy(find->Clone());
        QCOMPARE(copy->GetId(), 57636);
        QCOMPARE(copy->text(), QStringLiteral("scavo"));
        // The copy refers to the same site object, which therefore has to outlive both boxes.
        QCOMPARE(copy->GetSite(), &site);
    }

    // The ribbon's buttons run the editor's commands and show their state.
    void ribbon()
    {
        VEditor editor;
        editor.SetData("{\\rtf1\\ansi\\pard abc\\par}");
        // The groups are first described in the tab; the bar then makes its widgets and actions
        // from that description, so the tab is filled before the bar is built.
        VRibbonTab tab;
        VEditCreateGroupItem(tab);
        VEditCreateGroupModify(tab);
        VEditCreateGroupClipboard(tab);
        VEditRibbonBar bar(tab, &editor);
        QVERIFY(bar.findChild<QWidget *>(QStringLiteral("group8034")));
        editor.SetSelectionAll();
        QAction *bold = nullptr;
        // Actions are found by object name, "cmd" and the command id. Without a match bold stays
        // null, and the check below stops before using it.
        for (QAction *a : bar.GetCommandActions())
            if (a->objectName() == QStringLiteral("cmd49101"))
                bold = a;
        QVERIFY(bold && bold->isEnabled() && !bold->isChecked());
        bold->trigger();
        QVERIFY(bold->isChecked());
        QVERIFY(editor.GetDataRTF().contains("\\b"));

        // The editor's ids mean other commands in grids and filters: its
        // drawings stay in its own bars and menus.
        QVERIFY(!bold->icon().isNull());
        // Uses the bold command's id, 49101, for an unrelated "Aggiungi" entry: an icon looked up
        // by id alone would wrongly appear on it.
        std::unique_ptr<QMenu> records(VMenu::CreatePopup(
            VMenuItem::MakePopup(QStringLiteral("Voci"), QStringLiteral("Items"),
                                 {VMenuItem::MakeCommand(49101, QStringLiteral("Aggiungi"), QStringLiteral("Add"))}),
            nullptr));
        QVERIFY(records->actions().first()->icon().isNull());
        std::unique_ptr<QMenu> context(editor.CreateContextMenu());
        const QList<QAction *> actions = context->actions();
        QVERIFY(std::any_of(actions.begin(), actions.end(), [](QAction *a) {
            return a->text().contains(QStringLiteral("Paragrafo")) && !a->icon().isNull();
        }));
    }
};

VTEST_CLASS(tst_EditorWindows)
#include "tst_EditorWindows.moc"
