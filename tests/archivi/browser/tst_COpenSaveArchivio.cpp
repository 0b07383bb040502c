/*
 * Runs the archive browser's logic on a catalogue of eight rows that each case builds anew. A page
 * is made for a mode and a database, Init() takes up the static folder, type and sort order, and
 * the test then navigates, sorts or confirms a name and looks at rows, prompts and catalogue.
 * Those statics outlive a page, so Browser's constructor puts them back, and cleanup() does the
 * same for the chooser and runner callbacks that take the place of dialogs. Answers to prompts are
 * queued before the call that asks.
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "COpenSaveArchivio.h"
#include "VArchiviAperti.h"
#include "VArchiviBrowse.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviSelect.h"
#include "VArchiviNames.h"

#include "VPromptScript.h"

namespace {

// A catalogue of kinds 0 (price list) and 4 (specifications) supported, 7
// registered but not supported, 12 with no kind; folders and a job.
struct Browser {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    FakeArchiviKind manutenzione{7, QStringLiteral("man")};
    // Only these two extensions are given to the database, which is why kind 7 is known to the
    // program and yet not supported here.
    ArchiviDb f{{QStringLiteral("prc"), QStringLiteral("cap")}};
    long lavori, scuola, elenco, capitolato, piano, ignoto, sub, interno;

    Browser()
    {
        lavori = f.add(QStringLiteral("Lavori"), 250);
        // The last argument makes this a job. It has type 250 like a folder, but confirming its
        // name accepts it, while a folder is entered.
        scuola = f.add(QStringLiteral("Scuola"), 250, 0, true);
        elenco = f.add(QStringLiteral("Elenco"), 0);
        capitolato = f.add(QStringLiteral("Capitolato"), 4);
        piano = f.add(QStringLiteral("Piano"), 7);
        ignoto = f.add(QStringLiteral("Ignoto"), 12);
        // Two levels below the root: Lavori, then Anno 2024, which holds "Prezzi interni". That
        // row is added last, so its id is the highest; checkName() relies on this to recognise new
        // rows.
        sub = f.add(QStringLiteral("Anno 2024"), 250, lavori);
        interno = f.add(QStringLiteral("Prezzi interni"), 0, sub);
        // The dates are set so that their order, Scuola 2022, Capitolato 2023, Elenco 2024, Lavori
        // 2025, differs from the order of the names and from that of insertion.
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Creation]=? WHERE [Id]=?"), {QStringLiteral("2024-03-01 10:00:00"), qlonglong(elenco)});
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Creation]=? WHERE [Id]=?"), {QStringLiteral("2023-01-01 10:00:00"), qlonglong(capitolato)});
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Creation]=? WHERE [Id]=?"), {QStringLiteral("2025-01-01 10:00:00"), qlonglong(lavori)});
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Creation]=? WHERE [Id]=?"), {QStringLiteral("2022-01-01 10:00:00"), qlonglong(scuola)});
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        // No column chosen yet, so the first click on any column sorts ascending.
        COpenSaveArchivio::s_nSortColumn = -1;
        COpenSaveArchivio::s_bSortAscending = true;
    }
};

QStringList names(const COpenSaveArchivio &page)
{
    QStringList list;
    for (const auto &row : page.Rows())
        list << row.name;
    return list;
}

// Starts at 1 because level 0 is the database itself, not a folder.
QStringList levelNames(const COpenSaveArchivio &page)
{
    QStringList list;
    for (int i = 1; i < page.Levels().size(); ++i)
        list << page.Levels().at(i).name;
    return list;
}

} // namespace

// The archive browser's logic: what it lists, where navigation leads, how
// it sorts, and what a confirmed name accepts, refuses or creates.
class tst_COpenSaveArchivio : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test and each data row, also when a check failed and left the
    // body early. A reset at the end of the body would be skipped then.
    void cleanup()
    {
        FakeArchivio::s_refuseImport = false;
        COpenSaveArchivio::SetModelChooser({});
        COpenSaveArchivio::SetRunner({});
    }

    void filter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("allowed");
        QTest::addColumn<QStringList>("expected");
        // Three entries are "all types" and the two supported kinds. With a single kind allowed
        // the general entry goes and 1 remains; with both allowed it is 3 again.
        QTest::addColumn<int>("entries");
        // Any type shows folders and jobs and the supported kinds only.
        QTest::newRow("any") << 255 << QList<int>{} << QStringList{"Lavori", "Scuola", "Elenco", "Capitolato"} << 3;
        QTest::newRow("price lists") << 0 << QList<int>{} << QStringList{"Lavori", "Scuola", "Elenco"} << 3;
        QTest::newRow("allowed only") << 255 << QList<int>{4} << QStringList{"Lavori", "Scuola", "Capitolato"} << 1;
        QTest::newRow("one of allowed") << 4 << QList<int>{0, 4} << QStringList{"Lavori", "Scuola", "Capitolato"} << 3;
        // The catalogue holds no row of a kind the database lacks.
        QTest::newRow("unsupported asked") << 7 << QList<int>{} << QStringList{"Lavori", "Scuola"} << 3;
    }
    void filter()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, allowed);
        QFETCH(QStringList, expected);
        QFETCH(int, entries);
        Browser b;
        COpenSaveArchivio page(COpenSaveArchivio::ModeSelect, &b.f.db);
        page.m_aTypes = allowed;
        // Set after Browser, whose constructor puts the type back to 255, and before Init(), which
        // fills the first list from it.
        COpenSaveArchivio::s_nCurrentType = static_cast<unsigned char>(type);
        page.Init();
        QStringList got = names(page);
        // Both lists are sorted, since only the content matters here; sort() checks the order.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        // Type entries: "all types" unless one type is allowed, then the kinds.
        QCOMPARE(page.TypeEntries().size(), entries);
        // With one allowed kind there is nothing to choose, so the combo is disabled.
        QCOMPARE(page.IsTypeComboEnabled(), allowed.size() != 1);
        // The combo always names a kind; a browser of one kind names it.
        if (allowed.size() == 1)
            QCOMPARE(page.TypeEntries().at(page.CurrentTypeEntry()).type, allowed.first());
        // The filter changes the list at once.
        page.SetCurrentType(4);
        // Kind 4 is permitted in every data row, by an empty list or by name, so the outcome is
        // the same for all of them.
        QVERIFY(names(page).contains(QStringLiteral("Capitolato")));
        QVERIFY(!names(page).contains(QStringLiteral("Elenco")));
    }

    void pathLevels()
    {
        Browser b;
        COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, &b.f.db);
        page.Init();
        QVERIFY(!page.CanUp());
        page.EnterFolder(b.lavori);
        page.EnterFolder(b.sub);
        QCOMPARE(levelNames(page), (QStringList{"Lavori", "Anno 2024"}));
        // The database by its name, not by the path of its file.
        QCOMPARE(page.Levels().first().name, b.f.db.GetShowName());
        QVERIFY(!page.Levels().first().name.contains(QLatin1Char('/')));
        QCOMPARE(names(page), QStringList{"Prezzi interni"});
        // The static folder follows each step, which is what lets a later page open at the same
        // place.
        QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, b.sub);
        // Choosing the first folder level keeps Up; the database level ends it.
        page.LookIn(1);
        // LookIn() takes an index into Levels(): 0 is the database and 1 is Lavori, so everything
        // below Lavori is cut off the path.
        QCOMPARE(levelNames(page), QStringList{"Lavori"});
        QVERIFY(page.CanUp());
        QVERIFY(page.Up());
        // Up from a first-level folder leads to id 0, the root. From there Up() returns false and
        // changes nothing.
        QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, 0L);
        QVERIFY(!page.CanUp());
        QVERIFY(!page.Up());
        // A new page opens where the last one was left.
        page.EnterFolder(b.sub);
        // The folder was entered straight from the root, past Lavori. The new page has only the
        // stored id to go by and still shows the whole path, so the levels come from the parents
        // in the catalogue.
        COpenSaveArchivio next(COpenSaveArchivio::ModeOpen, &b.f.db);
        next.Init();
        QCOMPARE(levelNames(next), (QStringList{"Lavori", "Anno 2024"}));
        // A folder that went away: the root.
        b.f.db.Execute(QStringLiteral("DELETE FROM [Dedezov] WHERE [Id]=? OR [Id]=?"), {qlonglong(b.interno), qlonglong(b.sub)});
        // The static still holds the id of the deleted folder. Init() has to notice that the row
        // is gone and set it to 0, or the page would stand in a folder that does not exist.
        COpenSaveArchivio again(COpenSaveArchivio::ModeOpen, &b.f.db);
        again.Init();
        QVERIFY(levelNames(again).isEmpty());
        QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, 0L);
    }

    void sort_data()
    {
        // Column numbers clicked in turn: 0 name, 1 type, 2 date. A second click on the same
        // column reverses the order.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("name") << QList<int>{0} << QStringList{"Capitolato", "Elenco", "Lavori", "Scuola"};
        QTest::newRow("name descending") << QList<int>{0, 0} << QStringList{"Scuola", "Lavori", "Elenco", "Capitolato"};
        // Folders have the type text of no kind; kinds by their names.
        QTest::newRow("type") << QList<int>{1} << QStringList{"Lavori", "Scuola", "Elenco", "Capitolato"};
        QTest::newRow("date") << QList<int>{2} << QStringList{"Scuola", "Capitolato", "Elenco", "Lavori"};
        // Date is clicked up and then down, and the name after it starts ascending again: the
        // direction belongs to the column and is not carried over.
        QTest::newRow("other column ascending") << QList<int>{2, 2, 0} << QStringList{"Capitolato", "Elenco", "Lavori", "Scuola"};
    }
    void sort()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, expected);
        Browser b;
        COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, &b.f.db);
        page.Init();
        for (int column : clicks)
            page.SortByColumn(column);
        QCOMPARE(names(page), expected);
        // The order outlives the page.
        COpenSaveArchivio next(COpenSaveArchivio::ModeOpen, &b.f.db);
        // No click on this page: column and direction come from the statics alone.
        next.Init();
        QCOMPARE(names(next), expected);
    }

    void checkName_data()
    {
        // 0 opens, 1 saves, 2 selects, 3 selects or creates.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("currentType");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("message");   // browser string in the first message, 0: none
        QTest::addColumn<QString>("result"); // the accepted row's name; "+" a new row
        QTest::addColumn<int>("rows");       // rows of the catalogue afterwards

        // The rows Browser adds, including the two that the page never lists. An overwrite ends at
        // 8 again, a creation at 9.
        const int all = 8;
        QTest::newRow("select existing") << 2 << "Elenco.prc" << 255 << QList<int>{} << true << 0 << "Elenco" << all;
        QTest::newRow("select any case") << 2 << "elenco" << 255 << QList<int>{} << true << 0 << "Elenco" << all;
        QTest::newRow("select missing") << 2 << "Nuovo" << 255 << QList<int>{} << false << 15497 << "" << all;
        // The extension typed outweighs the current type: "cap" asks for kind 4, and the Elenco in
        // the catalogue is of kind 0, so nothing is found.
        QTest::newRow("other kind's extension") << 2 << "Elenco.cap" << 0 << QList<int>{} << false << 15497 << "" << all;
        QTest::newRow("backslash") << 3 << "a\\b" << 255 << QList<int>{} << false << 15490 << "" << all;
        // With neither an extension nor a current type the kind of the new name is unknown, so the
        // page asks for one and makes nothing.
        QTest::newRow("open needs a type") << 0 << "Nuovo" << 255 << QList<int>{} << false << 15491 << "" << all;
        // Refused without a message: false here means that the dialog stays open, now inside the
        // folder.
        QTest::newRow("folder enters") << 2 << "Lavori" << 255 << QList<int>{} << false << 0 << "" << all;
        QTest::newRow("job accepted") << 3 << "Scuola" << 255 << QList<int>{} << true << 0 << "Scuola" << all;
        QTest::newRow("select-or-create existing") << 3 << "Capitolato" << 255 << QList<int>{} << true << 0 << "Capitolato" << all;
        QTest::newRow("save no overwrite") << 1 << "Elenco.prc" << 255 << QList<int>{VPrompt::IDNO} << false << 15494 << "" << all;
        // Overwriting does not reuse the old row. The result has a new id while the count stays at
        // 8, so the old Elenco is gone.
        QTest::newRow("save overwrite") << 1 << "Elenco.prc" << 255 << QList<int>{VPrompt::IDYES} << true << 15494 << "+" << all;
        QTest::newRow("save new") << 1 << "Nuovo.cap" << 255 << QList<int>{} << true << 0 << "+" << all + 1;
        // The question is answered with yes, the chooser below supplies kind 4 and no model, and
        // an empty archive is created.
        QTest::newRow("create without model") << 3 << "Nuovo.cap" << 255 << QList<int>{VPrompt::IDYES} << true << 15473 << "+" << all + 1;
        QTest::newRow("create refused") << 3 << "Nuovo.cap" << 255 << QList<int>{VPrompt::IDNO} << false << 15473 << "" << all;
    }
    void checkName()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, currentType);
        QFETCH(QList<int>, answers);
        QFETCH(bool, accepted);
        QFETCH(int, message);
        QFETCH(QString, result);
        QFETCH(int, rows);
        Browser b;
        // Takes the place of the dialog that asks for kind and model; returning true means it was
        // confirmed, and the cleared path means no model.
        COpenSaveArchivio::SetModelChooser([](COpenSaveArchivio &, unsigned char *type, QString *model) {
            *type = 4;
            model->clear();
            return true;
        });
        VPromptScript prompt;
        for (int a : answers)
            prompt.Answer(a);
        COpenSaveArchivio page(unsigned(mode), &b.f.db);
        // Has to follow Browser, which resets the type, and precede Init(), which reads it.
        COpenSaveArchivio::s_nCurrentType = static_cast<unsigned char>(currentType);
        page.Init();
        QCOMPARE(page.CheckName(text), accepted);
        if (message)
            QVERIFY2(!prompt.Texts().isEmpty() && prompt.Texts().first().contains(VArchiviBrowserString(message).trimmed()),
                     qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        else
            QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        // Counts the whole table and not the page's list, so a row made or lost in any folder or
        // of any kind shows up.
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]")), long(rows));
        if (result == QStringLiteral("+")) {
            // Browser added "Prezzi interni" last, so a higher id can only be a row made by
            // CheckName().
            QVERIFY(page.m_lResultId > b.interno);
            QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(page.m_lResultId)}), 1L);
        } else if (!result.isEmpty()) {
            // The name is taken as the catalogue spells it: "elenco" typed gives "Elenco".
            QCOMPARE(page.m_strName, result);
            QVERIFY(page.m_lResultId != 0);
        } else {
            // A refusal leaves the id at 0, so a caller can read 0 as no choice.
            QCOMPARE(page.m_lResultId, 0L);
        }
        if (text == QStringLiteral("Lavori"))
            QVERIFY(page.EnteredFolder() && COpenSaveArchivio::s_lCurrentFolder == b.lavori);
    }

    // With allowed types a folder is still entered by its name.
    void folderEnteredWithAllowedTypes()
    {
        Browser b;
        VPromptScript prompt;
        COpenSaveArchivio page(COpenSaveArchivio::ModeSelect, &b.f.db);
        // A folder has type 250, which is not in this list, so the check against the allowed kinds
        // has to let folders through.
        page.m_aTypes = {0, 4};
        page.Init();
        // SelectRow() gives the text that selecting the row puts in the name field, so this is a
        // click on the folder followed by a confirmation.
        QVERIFY(!page.CheckName(page.SelectRow(b.lavori)));
        QVERIFY2(page.EnteredFolder(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, b.lavori);
    }

    // The catalogue refuses names it cannot store: the page says so before
    // anything is replaced or made, and never cuts the name.
    void longNameRefusedBeforeOverwrite()
    {
        Browser b;
        VPromptScript prompt;
        // A yes is ready for an overwrite question, so agreeing to everything would not stop the
        // name; only the length check does.
        prompt.Answer(VPrompt::IDYES);
        COpenSaveArchivio page(COpenSaveArchivio::ModeSave, &b.f.db);
        page.Init();
        const QString name = QString(300, QLatin1Char('x'));
        QVERIFY(!page.CheckName(name + QStringLiteral(".prc")));
        // Exactly one prompt, and it gives the length: the refusal comes before any question about
        // replacing.
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("300")));
        // Still 8 rows, so the name was not stored in a shortened form either.
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]")), 8L);
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("LENGTH([Name])>255")), 0L);
    }

    // Creation from a model is all or nothing: a failed import takes the
    // new row away again.
    void failedModelLeavesNothing()
    {
        Browser b;
        QTemporaryDir dir;
        const QString model = fakeModelFile(dir, QStringLiteral("m.cap"));
        COpenSaveArchivio::SetModelChooser([model](COpenSaveArchivio &, unsigned char *type, QString *path) {
            *type = 4;
            *path = model;
            return true;
        });
        // Lets the fake's import fail after the kind and the model have been chosen, which is the
        // point where a new row could be left behind.
        FakeArchivio::s_refuseImport = true;
        VPromptScript prompt;
        COpenSaveArchivio page(COpenSaveArchivio::ModeSelectCreate, &b.f.db);
        page.Init();
        QVERIFY(!page.CheckName(QStringLiteral("Dal modello")));
        QCOMPARE(page.m_lResultId, 0L);
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {QStringLiteral("Dal modello")}), 0L);
        FakeArchivio::s_refuseImport = false;
        // The same page and name once more: the failed attempt must leave nothing that blocks a
        // second one.
        QVERIFY(page.CheckName(QStringLiteral("Dal modello")));
        // The row has to carry the kind from the chooser and a model, so an empty archive under
        // that name would not pass.
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [Type]=4 AND [Modello] IS NOT NULL"),
                           {QStringLiteral("Dal modello")}),
                 1L);
        // Neither attempt may leave its archive in the static list of open ones.
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    // The entry points configure the page; VArchiviSelect runs it.
    void entryPoints()
    {
        Browser b;
        QList<std::tuple<unsigned, QList<int>, int, bool, bool>> seen;
        // Notes the settings before Init(), so they are those the entry point made. It then
        // confirms one name and returns 1 if accepted, 2 if not.
        COpenSaveArchivio::SetRunner([&](COpenSaveArchivio &page) {
            seen.append({page.GetMode(), page.m_aTypes, int(COpenSaveArchivio::s_nCurrentType), page.m_bFolderLocked,
                         page.m_bDatabaseButton});
            page.Init();
            return page.CheckName(QStringLiteral("Capitolato")) ? 1 : 2;
        });
        QCOMPARE(VArchiviSelect(&b.f.db, 0, {4}), b.capitolato);
        // The second argument allows creation: 0 gives mode 2 and 1 gives mode 3, as the recorded
        // settings below show.
        QCOMPARE(VArchiviSelect(&b.f.db, 1, {4}), b.capitolato);
        QCOMPARE(VArchiviSelectAllType(&b.f.db), 0L); // open mode with type 255 asks for a type
        VdbDatabase *db = &b.f.db;
        QCOMPARE(VArchiviSelectWithDatabase(db, 0, {4, 0}), b.capitolato);
        // Capitolato lies in the root and the page is held to Lavori, so the name is not found
        // there and the result is 0.
        QCOMPARE(VArchiviSelectInWork(&b.f.db, b.lavori, 0, {4}), 0L);
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen.at(0), std::make_tuple(2u, QList<int>{4}, 255, false, false));
        QCOMPARE(seen.at(1), std::make_tuple(3u, QList<int>{4}, 255, false, false));
        QCOMPARE(seen.at(2), std::make_tuple(0u, QList<int>{}, 255, false, false));
        // The type already reads 4, the first of the two kinds passed, before Init() has run, and
        // the database button is on for this entry point alone.
        QCOMPARE(seen.at(3), std::make_tuple(2u, (QList<int>{4, 0}), 4, false, true));
        QCOMPARE(seen.at(4), std::make_tuple(2u, QList<int>{4}, 4, true, false));
        COpenSaveArchivio::SetRunner({});
        // Without a runner no page is run, and the caller gets 0 as if nothing had been chosen.
        QCOMPARE(VArchiviSelect(&b.f.db, 0, {4}), 0L);
    }

    void createInWorkWithName()
    {
        Browser b;
        VPromptScript prompt;
        // The apostrophe is dropped from the name, so this row becomes "Rilievo" and the next
        // request for "Rilievo" clashes with it.
        const long first = VArchiviCreateInWork(&b.f.db, b.scuola, 4, QString(), 0, QStringLiteral("Rili'evo"));
        const long second = VArchiviCreateInWork(&b.f.db, b.scuola, 4, QString(), 0, QStringLiteral("Rilievo"));
        // Same folder and name but another kind: names have to differ only within one kind, so
        // this one keeps its name without a number.
        const long other = VArchiviCreateInWork(&b.f.db, b.scuola, 0, QString(), 0, QStringLiteral("Rilievo"));
        QVERIFY(first && second && other);
        QCOMPARE(VArchiviName(&b.f.db, first, 0), QStringLiteral("Rilievo"));
        // A name already taken gets a number in brackets instead of being refused.
        QCOMPARE(VArchiviName(&b.f.db, second, 0), QStringLiteral("Rilievo(1)"));
        QCOMPARE(VArchiviName(&b.f.db, other, 0), QStringLiteral("Rilievo"));
        // A model that cannot be read leaves no row behind.
        FakeArchivio::s_refuseImport = true;
        QCOMPARE(VArchiviCreateInWork(&b.f.db, b.scuola, 4, QStringLiteral("m.cap"), 0, QStringLiteral("X")), 0L);
        // The row is removed when the import fails, so the 0 returned above does not hide an
        // archive without content.
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]='X'")), 0L);
    }
};

VTEST_CLASS(tst_COpenSaveArchivio)
#include "tst_COpenSaveArchivio.moc"
