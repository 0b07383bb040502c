/*
 * Drives the law and marker windows through clicks, keys and scripted prompt answers, then checks
 * the grids, the texts stored in the bank and the summary's tag database. Before each test init()
 * copies the demo bank and rewrites three texts, so the scan has known results: two laws and one
 * marker. A dialog works on a summary it is given by reference, and the summary reads the current
 * database, so teardown runs in the order dialog, summary, database.
 */
#include "vtest.h"
#include "TablesGuiDriver.h"

#include "DemoData.h"
#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviLeggiDefDlg.h"
#include "VArchiviLeggiDefGrid.h"
#include "VArchiviResource.h"
#include "VArchiviRiepilogoElmGrid.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoLeggiDlg.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VArchiviRiepilogoMarcatoriDlg.h"
#include "VArchiviRiepilogoTAGGrid.h"
#include "VEditorDocument.h"
#include "VFilterView.h"
#include "VFilterViewDialog.h"
#include "VGridDataObject.h"
#include "VGridView.h"
#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

using namespace tablesgui;

namespace {

// Reads a stored text through the editor document and returns its plain characters on a single
// line, so that a text put in by the test and one rewritten by the program compare alike.
QString rwPlain(const QByteArray &stored)
{
    VEditorDocument d;
    d.Load(stored);
    QString out;
    d.WriteText(out, -1, VEditorDocument::TextSingleLine);
    return out;
}

// The choice of a filter tree whose item data is id.
VFilterNode rwChoice(VFilterItemHost *pane, VFilterNode parent, qint32 id)
{
    // Searches depth first: a node is tested before its descendants, and those before its next
    // sibling. The parent passed in is not tested itself, and 0 means that no choice matched.
    for (VFilterNode n = pane->GetChildItem(parent); n; n = pane->GetNextSiblingItem(n)) {
        if (pane->GetItemData(n) == id)
            return n;
        if (VFilterNode below = rwChoice(pane, n, id))
            return below;
    }
    return 0;
}

// A click on the check box of a filter choice, as the user does.
void rwTick(VFilterView *view, VFilterNode node)
{
    // The choice must be laid out before it can be clicked, so its parent is expanded and pending
    // events are run first.
    view->GetModel()->Expand(view->GetModel()->GetParentItem(node), true);
    view->scrollTo(QModelIndex());
    QCoreApplication::processEvents();
    // The rectangle is used in viewport coordinates, which is why the click goes to the viewport
    // and not to the view.
    const QRect box = view->LayoutOf(node).button;
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

// Finds a button by its object name, built from the command id: 8018 looks for "button8018". The
// result is null if the window has no such button.
QPushButton *rwButton(QWidget *window, int id)
{
    return window->findChild<QPushButton *>(QStringLiteral("button%1").arg(id));
}

} // namespace

// The laws and markers windows over the demo data bank, whose specification
// articles and safety phases hold law and marker keys: the summary picked,
// filtered, a law given a substitution and substituted in the texts; the
// substitutions window adding, editing and deleting with its checks; the
// library's entry points without a display.
class tst_RiepilogoWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Owned here, while VArchiviDatabases is handed the bare pointer; cleanup() therefore clears
    // the current database before resetting this one.
    std::unique_ptr<VdbDatabase> m_db;
    // Records whose texts init() rewrites, two specification articles and one safety phase, with
    // the archives they belong to.
    long m_art1 = 0, m_art2 = 0, m_fase = 0, m_capArchive = 0, m_sicArchive = 0;

    QString text(const char *table, long id)
    {
        QByteArray t;
        m_db->Lookup(t, QStringLiteral("Text"), QString::fromLatin1(table), QStringLiteral("Id=?"), {qlonglong(id)});
        return rwPlain(t);
    }
    // Returns the id of the record that lies skip places into the table in id order, and its
    // archive through the reference. With skip 1 it is the second record. If there is none, it
    // returns 0 and leaves the archive as it was.
    long first(const char *table, int skip, long &archive)
    {
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT [Id],[IdArchivio] FROM [%1] ORDER BY [Id] LIMIT 1 OFFSET %2")
                                      .arg(QLatin1String(table)).arg(skip));
        if (!q.next())
            return 0;
        archive = long(q.value(1).toLongLong());
        return long(q.value(0).toLongLong());
    }

private slots:
    void initTestCase()
    {
        // The laws and markers of the texts are the test's own.
        DemoData::Options options;
        options.leggi = false;
        // Created once for the whole class; the tests change copies of its bank.
        DemoData(m_dir.filePath(QStringLiteral("demo")), options).Create();
    }
    void cleanupTestCase()
    {
        VArchiviRiepilogoTags::SetDatabaseFolder(QString());
    }
    void init()
    {
        // Flags and substitutions saved by an earlier test live in this folder and would show up
        // in the next one.
        QDir(m_dir.filePath(QStringLiteral("dati"))).removeRecursively();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.filePath(QStringLiteral("dati")));
        // A fresh copy of the maker's data bank, as the current database.
        const QString path = m_dir.filePath(QStringLiteral("banca.db"));
        // QFile::copy() does not overwrite, so the previous test's bank has to go first.
        QFile::remove(path);
        QVERIFY(QFile::copy(DemoData::BankFile(m_dir.filePath(QStringLiteral("demo")), 1), path));
        m_db = std::make_unique<VdbDatabase>();
        m_db->Open(path);
        VArchiviDatabases::Instance().SetCurrent(m_db.get());
        m_art1 = first("CapitolatiArticoli", 0, m_capArchive);
        m_art2 = first("CapitolatiArticoli", 1, m_capArchive);
        m_fase = first("SicurezzaFasi", 0, m_sicArchive);
        // The archives must differ because the filter test tells the safety phase from the
        // articles by archive.
        QVERIFY(m_art1 && m_art2 && m_fase && m_capArchive != m_sicArchive);
        // The table name is put into the statement since SQL cannot bind identifiers; the text and
        // the id are bound.
        const auto put = [this](const char *table, long id, const char *value) {
            m_db->Execute(QStringLiteral("UPDATE [%1] SET [Text]=? WHERE [Id]=?").arg(QLatin1String(table)),
                          {QByteArray(value), qlonglong(id)});
        };
        // D.Lgs. 81/2008 and the marker occur in this article and in the safety phase, L. 46/90 in
        // the second article alone. The row counts in the tests follow from this.
        put("CapitolatiArticoli", m_art1, "Posa secondo {legge}D.Lgs. 81/2008{fine legge} e {tag}verde{fine tag}.");
        put("CapitolatiArticoli", m_art2, "Impianti a norma {legge}L. 46/90{fine legge}.");
        put("SicurezzaFasi", m_fase, "Scavo: {legge}D.Lgs. 81/2008{fine legge}, {tag}verde{fine tag}.");
    }
    void cleanup()
    {
        // The summaries go while the bank is still open and current.
        VArchiviRiepilogoLeggi::Destroy();
        VArchiviRiepilogoMarcatori::Destroy();
        VArchiviDatabases::Instance().SetCurrent(nullptr);
        m_db.reset();
    }

    // One continuous scenario: later steps rely on the filter reset, the substitution and the
    // selection left by earlier ones.
    void lawPickedFilteredAndSubstituted()
    {
        // Declared before the dialog, so it is destroyed after it.
        VArchiviRiepilogoLeggi summary;
        VArchiviRiepilogoLeggiDlg dlg(summary);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.Refresh();
        QCOMPARE(focused(), dlg.TagView());
        VArchiviRiepilogoTAGGrid &tags = dlg.TagGrid();
        QCOMPARE(tags.RowGetCount(), 2);
        QCOMPARE(tags.CellGetText(1, 0), QStringLiteral("D.Lgs. 81/2008"));
        QCOMPARE(tags.CellGetText(2, 0), QStringLiteral("L. 46/90"));
        QVERIFY(rwButton(&dlg, 8018)->isEnabled());
        // The repealed flag ticked in place is kept at once.
        clickCell(dlg.TagView(), 2, 2);
        QCOMPARE(tags.CellGetEdit(2, 2), QVariant(true));
        // Read back from the tag database, because the grid alone would not show that the tick was
        // saved.
        bool repealed = false;
        summary.GetTagDatabase()->Lookup(repealed, QStringLiteral("Abrogato"), QStringLiteral("Leggi"),
                                         QStringLiteral("TAGLegge=?"), {QStringLiteral("L. 46/90")});
        QVERIFY(repealed);

        // Filtro...: the safety plan's archive, then its section.
        QTest::mouseClick(rwButton(&dlg, 8034), Qt::LeftButton);
        VFilterViewDialog *filters = dlg.FilterDialog();
        QVERIFY(filters && filters->isVisible());
        VFilterView *pane = filters->GetPane();
        // Choices of the archive branch carry the archive id as item data. L. 46/90 is cited in an
        // article only, so one law remains.
        rwTick(pane, rwChoice(pane->GetModel(), tags.m_archiveItem.GetRootItem(), qint32(m_sicArchive)));
        QCOMPARE(tags.RowGetCount(), 1);
        QCOMPARE(tags.CellGetText(1, 0), QStringLiteral("D.Lgs. 81/2008"));
        // Choices of the section branch carry the section's index in GetSections(), not a database
        // id.
        const int fasi = int(summary.GetSections().indexOf(QStringLiteral("Fasi")));
        QVERIFY(fasi >= 0);
        rwTick(pane, rwChoice(pane->GetModel(), tags.m_sectionItem.GetRootItem(), fasi));
        QCOMPARE(tags.RowGetCount(), 1);

        // The law picked: its element below, the safety phase alone.
        clickCell(dlg.TagView(), 1, 0);
        // The law is cited in two records, but the filter still in force leaves the safety phase
        // as the single element.
        QCOMPARE(dlg.ElementGrid().RowGetCount(), 1);
        QCOMPARE(dlg.ElementGrid().CellGetText(1, 2), QStringLiteral("Fasi"));
        QVERIFY(!dlg.ElementGrid().CellGetText(1, 3).isEmpty());
        QTest::mouseClick(rwButton(filters, 10010), Qt::LeftButton); // Reset
        QCOMPARE(tags.RowGetCount(), 2);
        QTest::mouseClick(rwButton(filters, 1), Qt::LeftButton); // Chiudi
        QVERIFY(!filters->isVisible());

        // Leggi...: a new substitution typed in, dragged onto the law.
        QTest::mouseClick(rwButton(&dlg, 8038), Qt::LeftButton);
        VArchiviLeggiDefDlg *defs = dlg.DefDialog();
        QVERIFY(defs && defs->isVisible());
        defs->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(defs));
        VGridView *defView = defs->View();
        // Typed keys go to the focused widget, so the test waits until the grid really has the
        // focus.
        QTRY_COMPARE(focused(), defView);
        clickCell(defView, 1, 0);
        typeInto(defView, QStringLiteral("D.Lgs. 9 aprile 2008, n. 81"));
        pressReturn();
        // This Return goes to the grid itself, after the one that followed the typing; the row is
        // counted after it.
        QTest::keyClick(defView, Qt::Key_Return);
        QCOMPARE(defs->Grid().RowGetCount(), 1);
        clickCell(defView, 1, 0);
        // Stands in for a mouse drag: the source grid fills the data object, the target row names
        // the law, and the receiving grid is asked whether it accepts the data before it loads it.
        VGridDataObject dragged;
        defs->Grid().RowCopy(dragged);
        dragged.SetTargetRow(1);
        QVERIFY(tags.RowHasData(dragged));
        QVERIFY(tags.RowDataLoad(dragged));
        QCOMPARE(tags.CellGetText(1, 1), QStringLiteral("D.Lgs. 9 aprile 2008, n. 81"));

        // Sostituisci, No at the question: nothing changes.
        clickCell(dlg.TagView(), 1, 0);
        {
            // Each prompt script lives in its own block, so its answer and its count of questions
            // belong to one click.
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDNO);
            QTest::mouseClick(rwButton(&dlg, 8018), Qt::LeftButton);
            QCOMPARE(prompt.Texts().size(), 1);
        }
        QCOMPARE(text("CapitolatiArticoli", m_art1), QStringLiteral("Posa secondo {legge}D.Lgs. 81/2008{fine legge} e {tag}verde{fine tag}."));
        QCOMPARE(text("SicurezzaFasi", m_fase), QStringLiteral("Scavo: {legge}D.Lgs. 81/2008{fine legge}, {tag}verde{fine tag}."));
        // Yes: both texts of the law changed, the other law's text kept.
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            QTest::mouseClick(rwButton(&dlg, 8018), Qt::LeftButton);
            QCOMPARE(prompt.Texts().size(), 1);
        }
        // Just the words between the law's keys are replaced; the keys, the marker and the
        // surrounding text stay.
        QCOMPARE(text("CapitolatiArticoli", m_art1),
                 QStringLiteral("Posa secondo {legge}D.Lgs. 9 aprile 2008, n. 81{fine legge} e {tag}verde{fine tag}."));
        QCOMPARE(text("SicurezzaFasi", m_fase),
                 QStringLiteral("Scavo: {legge}D.Lgs. 9 aprile 2008, n. 81{fine legge}, {tag}verde{fine tag}."));
        QCOMPARE(text("CapitolatiArticoli", m_art2), QStringLiteral("Impianti a norma {legge}L. 46/90{fine legge}."));
        // The plain copy of the text must follow the change too, and carry no keys in braces.
        QString view;
        m_db->Lookup(view, QStringLiteral("ViewText"), QStringLiteral("SicurezzaFasi"), QStringLiteral("Id=?"),
                     {qlonglong(m_fase)});
        QVERIFY2(view.contains(QStringLiteral("D.Lgs. 9 aprile 2008, n. 81")) && !view.contains(u'{'), qPrintable(view));
        // The window shows the new scan: the new law, the other one.
        QCOMPARE(tags.RowGetCount(), 2);
        QCOMPARE(tags.CellGetText(1, 0), QStringLiteral("D.Lgs. 9 aprile 2008, n. 81"));
        QCOMPARE(defs->Grid().RowGetCount(), 1);
        // Chiudi with a text still being typed in the substitutions: kept.
        defs->activateWindow();
        QTRY_COMPARE(focused(), defView);
        // Row 2 is the blank row for new entries. It can be clicked although RowGetCount() is 1,
        // as that count leaves it out.
        clickCell(defView, 2, 0);
        // No Return follows, so the text is still in the cell editor when the main window is
        // closed.
        typeInto(defView, QStringLiteral("Bozza"));
        QTest::mouseClick(rwButton(&dlg, 2), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        long drafts = 0;
        summary.GetTagDatabase()->Lookup(drafts, QStringLiteral("COUNT(*)"), QStringLiteral("LeggiSost"),
                                         QStringLiteral("DaSost='Bozza'"));
        QCOMPARE(drafts, 1L);
    }

    // Runs the same steps for both kinds of summary, which differ in classes, button ids and table
    // names.
    void substitutionsAddedEditedDeleted_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::newRow("laws") << true;
        QTest::newRow("markers") << false;
    }
    void substitutionsAddedEditedDeleted()
    {
        QFETCH(bool, laws);
        // The order matters if a check fails and the function returns early: the dialog, declared
        // second, is destroyed first.
        std::unique_ptr<VArchiviRiepilogoTags> summary;
        std::unique_ptr<VArchiviRiepilogoDlg> dlg;
        if (laws) {
            // The typed pointer is needed because the dialog's constructor takes the concrete
            // summary, while the smart pointer holds the base class.
            auto *s = new VArchiviRiepilogoLeggi;
            summary.reset(s);
            dlg.reset(new VArchiviRiepilogoLeggiDlg(*s));
        } else {
            auto *s = new VArchiviRiepilogoMarcatori;
            summary.reset(s);
            dlg.reset(new VArchiviRiepilogoMarcatoriDlg(*s));
        }
        dlg->show();
        dlg->Refresh();
        QCOMPARE(dlg->TagGrid().RowGetCount(), laws ? 2 : 1);
        QTest::mouseClick(rwButton(dlg.get(), laws ? 8038 : 9313), Qt::LeftButton);
        VArchiviLeggiDefDlg *defs = dlg->DefDialog();
        QVERIFY(defs);
        defs->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(defs));
        VGridView *view = defs->View();
        // Reads the substitutions from the tag database as "text|note", sorted by text, so the
        // checks see what was saved and not what the grid displays.
        const auto stored = [&] {
            QStringList out;
            QSqlQuery q = summary->GetTagDatabase()->Query(QStringLiteral("SELECT [DaSost],[Note] FROM [%1] ORDER BY [DaSost]")
                                                               .arg(laws ? QStringLiteral("LeggiSost") : QStringLiteral("MarcatoriSost")));
            while (q.next())
                out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
            return out;
        };
        // Add: a text and its note typed on the new row.
        clickCell(view, 1, 0);
        typeInto(view, QStringLiteral("Nuovo testo"));
        pressReturn();
        clickCell(view, 1, 1);
        typeInto(view, QStringLiteral("da rivedere"));
        pressReturn();
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(stored(), QStringList{QStringLiteral("Nuovo testo|da rivedere")});
        // Edit: the text typed over.
        clickCell(view, 1, 0);
        typeInto(view, QStringLiteral("Testo corretto"));
        pressReturn();
        QTest::keyClick(view, Qt::Key_Return);
        // The note is unchanged, which shows that editing one cell keeps the other and adds no
        // second record.
        QCOMPARE(stored(), QStringList{QStringLiteral("Testo corretto|da rivedere")});
        // In use by a TAG: the deletion is refused, naming it and the TAG.
        VGridDataObject dragged;
        clickCell(view, 1, 0);
        defs->Grid().RowCopy(dragged);
        dragged.SetTargetRow(1);
        // Ties the substitution to the first tag, D.Lgs. 81/2008 or verde, which is what makes the
        // deletion below fail.
        QVERIFY(dlg->TagGrid().RowDataLoad(dragged));
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            clickCell(view, 1, 0);
            QTest::keyClick(view, Qt::Key_Delete);
            // Two prompts: the question, answered with yes, and then the refusal, whose text is
            // checked next.
            QCOMPARE(prompt.Texts().size(), 2);
            QVERIFY2(prompt.Texts().last().contains(QStringLiteral("Testo corretto")), qPrintable(prompt.Texts().last()));
            QVERIFY(prompt.Texts().last().contains(laws ? QStringLiteral("D.Lgs. 81/2008") : QStringLiteral("verde")));
        }
        QCOMPARE(stored().size(), 1);
        // Free again (the TAG's substitution cleared, asked once): deleted.
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            dlg->TagGrid().ClearSubstitution(1);
            QCOMPARE(prompt.Texts().size(), 1);
        }
        QVERIFY(dlg->TagGrid().CellGetText(1, 1).isEmpty());
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            clickCell(view, 1, 0);
            QTest::keyClick(view, Qt::Key_Delete);
            // A single prompt this time: with no tag using the substitution, no refusal follows
            // the question.
            QCOMPARE(prompt.Texts().size(), 1);
        }
        QCOMPARE(stored(), QStringList{});
        // Escape closes the substitutions window.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!defs->isVisible());
        // Ends the dialog explicitly while its summary still exists.
        dlg.reset();
    }

    // Without a visible display the entry points show nothing: they answer
    // 0, say why, and leave no summary behind.
    void entryPointsWithoutDisplay()
    {
        VPromptScript prompt;
        QCOMPARE(VArchiviLeggi(), 0);
        QCOMPARE(VArchiviMarcatori(), 0);
        // One message for each of the two calls, both with the same resource text.
        QCOMPARE(prompt.Texts(), QStringList(2, VArchiviLoadString(8049)));
        QVERIFY(!VArchiviRiepilogoLeggi::s_pLeggi);
        QVERIFY(!VArchiviRiepilogoLeggiDlg::s_pLeggiDlg);
    }

    // The window the entry point shows is one: shown again it refreshes;
    // closed, its summary ends.
    void oneWindowPerSummary()
    {
        auto *summary = new VArchiviRiepilogoLeggi;
        // The test registers the summary itself because the entry point refuses to run without a
        // display. It is not deleted here: closing the window ends it, and cleanup() calls
        // Destroy() in either case.
        VArchiviRiepilogoLeggi::s_pLeggi = summary;
        QCOMPARE(VArchiviRiepilogoLeggiDlg::ShowWindow(*summary), 1);
        VArchiviRiepilogoLeggiDlg *dlg = VArchiviRiepilogoLeggiDlg::s_pLeggiDlg;
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->TagGrid().RowGetCount(), 2);
        // The texts change between the two calls, so the second one must scan again to go from 2
        // laws to 3.
        put3();
        QCOMPARE(VArchiviRiepilogoLeggiDlg::ShowWindow(*summary), 1);
        // The same pointer shows that the open window was reused and no second one was made.
        QCOMPARE(VArchiviRiepilogoLeggiDlg::s_pLeggiDlg, dlg);
        QCOMPARE(dlg->TagGrid().RowGetCount(), 3);
        QTest::keyClick(dlg, Qt::Key_Escape);
        // Waits with retries, since the window may go away only once pending events have run.
        QTRY_VERIFY(!VArchiviRiepilogoLeggiDlg::s_pLeggiDlg);
        QVERIFY(!VArchiviRiepilogoLeggi::s_pLeggi);
    }

private:
    // Replaces the law of the second article with DPR 380/2001 and moves L. 46/90 into the safety
    // phase next to D.Lgs. 81/2008. With the first article untouched, the bank then cites three
    // distinct laws.
    void put3()
    {
        m_db->Execute(QStringLiteral("UPDATE [CapitolatiArticoli] SET [Text]=? WHERE [Id]=?"),
                      {QByteArray("{legge}DPR 380/2001{fine legge}"), qlonglong(m_art2)});
        m_db->Execute(QStringLiteral("UPDATE [SicurezzaFasi] SET [Text]=? WHERE [Id]=?"),
                      {QByteArray("{legge}L. 46/90{fine legge} {legge}D.Lgs. 81/2008{fine legge}"), qlonglong(m_fase)});
    }
};

VTEST_CLASS(tst_RiepilogoWindows)
#include "tst_RiepilogoWindows.moc"
