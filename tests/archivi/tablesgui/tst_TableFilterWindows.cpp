#include "vtest.h"
#include "GuiTestUtil.h"
#include "ListFixture.h"
#include "PaneFixture.h"
#include "TablesGuiDriver.h"

#include "VArchiviDatabases.h"
#include "VArchiviImportExport.h"
#include "VArchiviImportExportDlg.h"
#include "VArchiviResource.h"
#include "VCapitoliStandardDbColumn.h"
#include "VCapitoliStandardFilter.h"
#include "VCapitoliStandardSelDlg.h"
#include "VCapitoliStandardTable.h"
#include "VEditorView.h"
#include "VEvidenziatoriDlg.h"
#include "VEvidenziatoriFilter.h"
#include "VEvidenziatoriFilterPropData.h"
#include "VEvidenziatoriFilterPropDlg.h"
#include "VFilterTreeData.h"
#include "VFilterView.h"
#include "VGridDelegate.h"
#include "VGridView.h"
#include "VPromptScript.h"
#include "VTestArchiviDatabase.h"
#include "VdbDatabase.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace tablesgui;

namespace {

// Whether the menu holds the command, in a sub-menu or not.
bool holds(QMenu *menu, const QString &name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == name || (a->menu() && holds(a->menu(), name)))
            return true;
    return false;
}

// Clicks the command of a menu, opening the sub-menu it is in first.
bool clickCommand(QMenu *menu, const QString &name)
{
    for (QAction *a : menu->actions()) {
        if (a->objectName() == name) {
            if (!a->isEnabled())
                return false;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
        if (a->menu() && holds(a->menu(), name)) {
            // The sub-menu opens with the keys and its command is chosen so.
            QTest::mouseMove(menu, menu->actionGeometry(a).center());
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu *sub = a->menu();
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }))
                return false;
            for (QAction *b : sub->actions()) {
                if (b->isSeparator() || !b->isEnabled())
                    continue;
                QTest::keyClick(sub, Qt::Key_Down);
                if (b->objectName() == name) {
                    QTest::keyClick(sub, Qt::Key_Return);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

// A click on the box of a check box.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A filter pane on the screen.
struct Pane {
    Pane()
    {
        view.SetSite(&site);
        view.resize(360, 320);
    }
    void Show()
    {
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QPoint Label(VFilterNode node) const
    {
        const VFilterView::Layout layout = view.LayoutOf(node);
        return QPoint(layout.labelLeft + 12, layout.row.center().y());
    }
    // A right click on the node, then a click on the command of its menu.
    void Command(VFilterNode node, unsigned command, std::function<void(QWidget *)> then, bool *failed)
    {
        whenModalOpens(
            [command, then, failed](QWidget *popup) {
                auto *menu = qobject_cast<QMenu *>(popup);
                const QString name = QStringLiteral("cmd%1").arg(command);
                if (!menu || !holds(menu, name)) {
                    popup->close();
                    *failed = true;
                    return;
                }
                if (!clickCommand(menu, name)) {
                    *failed = true;
                    menu->close();
                    return;
                }
                // The command runs once the menu has closed.
                if (then)
                    whenModalOpens(then, failed);
            },
            failed);
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, Label(node));
    }
    // The node selected with a click, the keyboard's menu key on it, then a
    // click on the command of the menu it opens.
    void NodeMenu(VFilterNode node, unsigned command, std::function<void(QWidget *)> then, bool *failed)
    {
        whenModalOpens(
            [command, then, failed](QWidget *popup) {
                auto *menu = qobject_cast<QMenu *>(popup);
                if (!menu || !clickCommand(menu, QStringLiteral("cmd%1").arg(command))) {
                    popup->close();
                    *failed = true;
                    return;
                }
                if (then)
                    then(nullptr);
            },
            failed);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Label(node));
        QContextMenuEvent key(QContextMenuEvent::Keyboard, Label(node), view.viewport()->mapToGlobal(Label(node)));
        QApplication::sendEvent(view.viewport(), &key);
    }
    CountingSite site;
    VFilterView view;
};

// The chapters of a database loaded in a filter pane.
struct ChapterPane {
    explicit ChapterPane(VdbDatabase *db)
    {
        item.SetFilterData(&criteria, db, 1);
        pane.view.Add(1, &item, QStringLiteral("Capitoli standard"));
        item.Load();
    }
    Pane pane;
    VFilterTreeData criteria;
    VCapitoliStandardFilter item;
};

// Entries (table Voce) with a standard chapter each.
struct ChapterGrid : gridtest::EntryGrid {
    explicit ChapterGrid(gridtest::EntryTable &table) : EntryGrid(table), chapter(table.m_chapter)
    {
        ColDbAdd(2, &chapter, QStringLiteral("Capitolo"), 220, VGridColumn::flagAutoSize);
    }
    VCapitoliStandardDbColumn chapter;
};

} // namespace

// The filter items and grid cells of the reference tables in their
// windows: the chapter text edited with the language markup, the chapter
// cell picking in the chapter window, and the highlighters of a list in
// the filter pane.
class tst_TableFilterWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    VdbDatabase *m_db = nullptr;

    QString value(const QString &column, const QString &table, const QString &condition)
    {
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, condition));
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // The chapters of a new database (the nine top ones) and "3.1 - Scavi"
    // under the top chapter of type 3; its id.
    long addScavi()
    {
        VCapitoliStandardTable table(m_db);
        table.Open(1);
        table.AddNewLast(table.GetMainType(3));
        table.m_Codice.SetValue(QStringLiteral("3.1"));
        table.m_ViewText.SetValue(QStringLiteral("Scavi"));
        return table.Update();
    }

private slots:
    void init()
    {
        VArchiviDatabaseInit();
        m_db = VTestArchiviDatabase::CreateInLibrary(m_dir, QStringLiteral("job.db"));
        QVERIFY(m_db && m_db->IsOpen());
        m_db->Execute(QStringLiteral("INSERT INTO [Dedezov] ([Id],[Name],[Type],[IsUnico],[Delete],[Lavoro]) "
                                     "VALUES (7,'Computo',1,0,0,0)"));
    }
    void cleanup()
    {
        VArchiviDatabases::Instance().FreeAll();
        m_db = nullptr;
        QFile::remove(m_dir.filePath(QStringLiteral("job.db")));
    }

    // "Proprieta'" of a chapter: its text opens in the editor with the
    // language markup on; what is typed there becomes the chapter's text.
    void chapterTextEditedWithLanguageMarkup()
    {
        const long scavi = addScavi();

        ChapterPane chapters(m_db);
        Pane &pane = chapters.pane;
        VCapitoliStandardFilter &item = chapters.item;
        pane.view.GetModel()->Expand(item.GetRootItem(), true, true);
        pane.Show();
        const VFilterNode node = item.GetRecordNode(qint32(scavi));
        QVERIFY(node);

        bool failed = false;
        int language = -1;
        pane.Command(
            node, VFilterDBTree::CmdProperty,
            [&](QWidget *dialog) {
                QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("edit30107"))->text(), QStringLiteral("3.1"));
                whenModalOpens(
                    [&](QWidget *frame) {
                        auto *editor = frame->findChild<VEditorView *>();
                        QVERIFY(editor);
                        editor->GetEditorProperty(QStringLiteral("VEditor::PropertyLanguage"), language);
                        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(editor, QStringLiteral("Scavi di sbancamento"));
                        QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
                    },
                    &failed);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("button30122")), Qt::LeftButton);
                QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("edit30115"))->text(),
                         QStringLiteral("Scavi di sbancamento"));
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            },
            &failed);
        QTRY_COMPARE(value(QStringLiteral("[ViewText]"), QStringLiteral("[CapitoliStandard]"),
                           QStringLiteral("[Id]=%1").arg(scavi)),
                     QStringLiteral("Scavi di sbancamento"));
        QVERIFY(!failed);
        QCOMPARE(language, 1);
        QCOMPARE(pane.view.GetModel()->GetItemText(node), QStringLiteral("3.1 - Scavi di sbancamento"));
    }

    // The top node's menu writes the chapters to a file chosen in the
    // library's file dialog and reads them back: a chapter deleted since
    // returns, the pane shows it again.
    void chaptersExportedAndImportedFromTopNode()
    {
        VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
        const long scavi = addScavi();
        ChapterPane chapters(m_db);
        Pane &pane = chapters.pane;
        VCapitoliStandardFilter &item = chapters.item;
        pane.Show();
        const QString path = m_dir.filePath(QStringLiteral("capitoli.cst"));
        bool failed = false;
        pane.NodeMenu(item.GetRootItem(), VCapitoliStandardFilter::CmdEsporta,
                      [&](QWidget *) { answerFileDialog(path, &pane.view, QStringLiteral("Capitoli standard")); }, &failed);
        QTRY_VERIFY(failed || QFileInfo(path).size() > 0);
        QVERIFY(!failed);

        m_db->Execute(QStringLiteral("DELETE FROM [CapitoliStandard] WHERE [Id]=%1").arg(scavi));
        item.Load();
        QVERIFY(value(QStringLiteral("COUNT(*)"), QStringLiteral("[CapitoliStandard]"), QStringLiteral("[Codice]='3.1'")) == QLatin1String("0"));
        pane.NodeMenu(item.GetRootItem(), VCapitoliStandardFilter::CmdImporta,
                      [&](QWidget *) { answerFileDialog(path, &pane.view); }, &failed);
        // The file carries code, type and rich text.
        QTRY_COMPARE(value(QStringLiteral("COUNT(*)"), QStringLiteral("[CapitoliStandard]"), QStringLiteral("[Codice]='3.1'")),
                     QStringLiteral("1"));
        QVERIFY(!failed);
        pane.view.GetModel()->Expand(item.GetRootItem(), true, true);
        long back = 0;
        m_db->Lookup(back, QStringLiteral("[Id]"), QStringLiteral("[CapitoliStandard]"), QStringLiteral("[Codice]='3.1'"));
        QTRY_VERIFY(item.GetRecordNode(qint32(back)));
        // Cancelled, the dialog writes nothing.
        QFile::remove(path);
        pane.NodeMenu(item.GetRootItem(), VCapitoliStandardFilter::CmdEsporta,
                      [&](QWidget *) {
                          onNextModal([](QWidget *modal) { modal->close(); }, &pane.view);
                      },
                      &failed);
        // A moment for a file that must not come: it bounds no work, so it
        // stays short.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!failed);
    }

    // The chapter cell's button opens the chapter window on the cell's
    // chapter; a chapter found with "Trova" and taken with OK is stored,
    // Annulla changes nothing, and a column without chapters says so.
    void chapterCellPicksInTheChapterWindow()
    {
        const long scavi = addScavi();
        gridtest::EntryTable::Create(*m_db);
        gridtest::EntryTable entries(m_db);
        entries.Open(0);
        entries.Put(QStringLiteral("Sbancamento"));
        ChapterGrid grid(entries);
        grid.chapter.LoadCapitoli(m_db);
        grid.SetRecordset(&entries, 15);
        QWidget window;
        auto *view = new VGridView(&grid, &window);
        view->resize(420, 200);
        window.resize(420, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto clickButton = [&] {
            const QRect cell = view->visualRect(view->model()->index(0, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, VGridDelegate::CellButtonRect(cell).center());
        };
        const QString stored = QStringLiteral("SELECT [IdCapitolo] FROM [Voce]");
        auto storedChapter = [&] {
            QSqlQuery q = m_db->Query(stored);
            return q.next() ? q.value(0).toLongLong() : -1;
        };

        // Annulla: nothing changes.
        onNextModal([](QWidget *dlg) { QTest::keyClick(dlg, Qt::Key_Escape); }, &window);
        clickButton();
        QCOMPARE(grid.CellGetText(1, 1), QString());
        QVERIFY(!grid.RowGetState(1, VGridCore::stateModified));

        int lines = 0;
        onNextModal(
            [&lines](QWidget *dlg) {
                auto *sel = qobject_cast<VCapitoliStandardSelDlg *>(dlg);
                QVERIFY(sel);
                lines = sel->Tree()->topLevelItemCount();
                QTest::keyClicks(sel->SearchEdit(), QStringLiteral("SCAVI"));
                QTest::mouseClick(buttonText(sel, QStringLiteral("Trova")), Qt::LeftButton);
                QTest::mouseClick(buttonText(sel, QStringLiteral("OK")), Qt::LeftButton);
            },
            &window);
        clickButton();
        QCOMPARE(lines, 9); // the nine top chapters
        QCOMPARE(grid.CellGetText(1, 1), QStringLiteral("3.1 - Scavi"));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(storedChapter(), qlonglong(scavi));

        // Opened again, the window shows the cell's chapter first.
        QString first;
        onNextModal(
            [&first](QWidget *dlg) {
                auto *sel = qobject_cast<VCapitoliStandardSelDlg *>(dlg);
                first = sel->Tree()->currentItem() ? sel->Tree()->currentItem()->text(0) : QString();
                QTest::keyClick(dlg, Qt::Key_Escape);
            },
            &window);
        clickButton();
        QCOMPARE(first, QStringLiteral("3.1 - Scavi"));

        grid.chapter.Reset();
        VPromptScript prompt;
        clickButton();
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Nessun capitolo standard selezionabile")});
        QCOMPARE(storedChapter(), qlonglong(scavi));
    }

    // The highlighters of a list in the filter pane: one added through its
    // property window (colour from the palette, hidden), drawn in its
    // colour with red text and the hidden picture; edited; the top node's
    // command opens the highlighters' window and the tree follows it.
    void highlighterFilterAddsEditsAndPaints()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [Evidenziatori] ([Id],[IdArchivio],[InsOrder],[ListType],[Nome],"
                                     "[Color],[Visible],[Lock],[Print]) VALUES (1,7,1,2,'Da verificare',65535,1,0,1),"
                                     "(2,8,1,2,'Altro archivio',255,1,0,1)"));
        Pane pane;
        VFilterTreeData criteria;
        VEvidenziatoriFilter item;
        item.SetFilterData(&criteria, m_db, 7, 2, 1);
        pane.view.Add(1, &item, VArchiviLoadString(15606));
        item.Load();
        pane.view.GetModel()->Expand(item.GetRootItem(), true);
        pane.Show();
        VFilterViewModel *model = pane.view.GetModel();
        const VFilterNode first = item.GetRecordNode(1);
        QVERIFY(first);
        QVERIFY(!item.GetRecordNode(2)); // another archive's
        QCOMPARE(model->GetItemBackColor(first), 65535);
        QCOMPARE(model->GetItemColor(first), -1);

        bool failed = false;
        QString caption;
        pane.Command(
            first, VFilterDBTree::CmdAddAfter,
            [&](QWidget *window) {
                caption = window->windowTitle();
                auto *dlg = qobject_cast<VEvidenziatoriFilterPropDlg *>(window);
                QVERIFY(dlg);
                QVERIFY(dlg->findChild<QCheckBox *>(QStringLiteral("visible"))->isChecked());
                QVERIFY(!dlg->findChild<QCheckBox *>(QStringLiteral("lock"))->isChecked());
                QVERIFY(dlg->findChild<QCheckBox *>(QStringLiteral("print"))->isChecked());
                QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("nome")), QStringLiteral("Nascosto"));
                auto *color = dlg->findChild<QToolButton *>(QStringLiteral("color"));
                whenModalOpens(
                    [&](QWidget *popup) {
                        auto *menu = qobject_cast<QMenu *>(popup);
                        for (QAction *a : menu->actions())
                            if (a->text() == VArchiviLoadString(15623))
                                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    },
                    &failed);
                QTest::mouseClick(color, Qt::LeftButton);
                QTRY_COMPARE(dlg->GetColor(), 0xFACE87L); // light blue, stored as Windows RGB
                tick(dlg->findChild<QCheckBox *>(QStringLiteral("visible")));
                QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            },
            &failed);
        QTRY_VERIFY(failed || !caption.isEmpty());
        QVERIFY(!failed);
        QTRY_COMPARE(value(QStringLiteral("COUNT(*)"), QStringLiteral("[Evidenziatori]"), QStringLiteral("[IdArchivio]=7")),
                     QStringLiteral("2"));
        QVERIFY(!failed);
        QCOMPARE(caption, VArchiviLoadString(15377) + VArchiviLoadString(15606));
        const QString added = QStringLiteral("[Nome]='Nascosto' AND [IdArchivio]=7 AND [ListType]=2");
        QCOMPARE(value(QStringLiteral("[Color]||'|'||[Visible]||[Lock]||[Print]"), QStringLiteral("[Evidenziatori]"), added),
                 QStringLiteral("16436871|001"));
        const qint32 id = value(QStringLiteral("[Id]"), QStringLiteral("[Evidenziatori]"), added).toInt();
        const VFilterNode hidden = item.GetRecordNode(id);
        QVERIFY(hidden);
        QCOMPARE(model->GetItemBackColor(hidden), 0xFACE87);
        QCOMPARE(model->GetItemColor(hidden), 255); // hidden: red text
        QCOMPARE(model->GetItemImage(hidden), int(VEvidenziatoriFilter::imageHidden));
        QCOMPARE(model->GetItemImage(first), int(VEvidenziatoriFilter::imageShown));

        // Edited: the window starts from the row, and the row takes the change.
        pane.Command(
            hidden, VFilterDBTree::CmdProperty,
            [&](QWidget *window) {
                auto *dlg = qobject_cast<VEvidenziatoriFilterPropDlg *>(window);
                QVERIFY(dlg);
                QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("nome"))->text(), QStringLiteral("Nascosto"));
                QVERIFY(!dlg->findChild<QCheckBox *>(QStringLiteral("visible"))->isChecked());
                tick(dlg->findChild<QCheckBox *>(QStringLiteral("lock")));
                tick(dlg->findChild<QCheckBox *>(QStringLiteral("visible")));
                QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            },
            &failed);
        QTRY_COMPARE(value(QStringLiteral("[Visible]||[Lock]||[Print]"), QStringLiteral("[Evidenziatori]"),
                           QStringLiteral("[Id]=%1").arg(id)),
                     QStringLiteral("111"));
        QVERIFY(!failed);
        QCOMPARE(model->GetItemColor(hidden), -1);

        // The top node's command: the highlighters' window, then the tree
        // reads the list again.
        pane.Command(
            item.GetRootItem(), VEvidenziatoriFilter::CmdEvidenziatori,
            [this](QWidget *window) {
                QVERIFY(qobject_cast<VEvidenziatoriDlg *>(window));
                m_db->Execute(QStringLiteral("DELETE FROM [Evidenziatori] WHERE [Id]=1"));
                QTest::keyClick(window, Qt::Key_Escape);
            },
            &failed);
        QTRY_VERIFY(!item.GetRecordNode(1));
        QVERIFY(!failed);
        QVERIFY(item.GetRecordNode(id));
    }

    // A read-only database: the property window offers only Annulla.
    void highlighterWindowReadOnly()
    {
        VEvidenziatoriFilterPropData data(nullptr, VFilterDBTree::Edit, 1);
        data.m_bReadOnly = true;
        data.m_values.Nome = QStringLiteral("Da verificare");
        VEvidenziatoriFilterPropDlg dlg(data);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        for (const char *name : {"okButton", "nome", "color", "visible", "lock", "print"})
            QVERIFY2(!dlg.findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        QVERIFY(dlg.findChild<QPushButton *>(QStringLiteral("cancelButton"))->isEnabled());
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(data.m_values.Nome, QStringLiteral("Da verificare"));
    }
};
VTEST_CLASS(tst_TableFilterWindows)
#include "tst_TableFilterWindows.moc"
