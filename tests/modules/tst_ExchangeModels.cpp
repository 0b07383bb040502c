// The logic of the export and import wizards on real archive kinds: the
// scan of a source folder, the order of the summary, the name clashes of a
// run, the checks of a destination folder's name and the export walk.
#include "vtest.h"
#include "VArchiviResource.h"

#include "ArchiveFixture.h"
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviCheckNode.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviExportWizardModel.h"
#include "VArchiviImportDestModel.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviImportSelBancheModel.h"
#include "VArchiviImportSrcModel.h"
#include "VArchiviOpen.h"
#include "VArchiviTable.h"

#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The extension comes back with its dot, so callers append it straight to a base name. The result
// of Find is used at once, so type has to be a registered kind.
QString ext(int type)
{
    return QLatin1Char('.') + VArchiviCreate::Find(type)->GetExtensionIO();
}

// Creates an empty file at the path, making its parent folders first because QFile::open does not
// create them. A failed QVERIFY here returns only from this helper: the test is marked failed, but
// the calling test method runs on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Takes the direct children only, files and folders alike, in the model's own order. What lies
// inside a sub-folder does not show up in the list.
QStringList names(const VArchiviCheckNode &node)
{
    QStringList out;
    for (const auto &c : node.children)
        out << c->name;
    return out;
}

// Reduces the summary to the kind of each line, in display order, so that a test can compare the
// order alone.
QList<int> groups(const VArchiviImportRiepModel &model)
{
    QList<int> out;
    for (const auto &line : model.Lines())
        out << line.group;
    return out;
}

} // namespace

// The tests share one demo job, m_job, which they read and export from, while imports go into a
// target database each test builds for itself. Qt Test runs the slots in the order they are
// declared, and that order matters here: nameClashesGetCopyNames exports the files below "clash"
// that stopEndsTheRun and recreateMakesTheSourceFolders import afterwards. Moving it below them,
// or running one of those two alone, leaves them without source files.
class tst_ExchangeModels : public ArchiveDemoTest {
    Q_OBJECT

private slots:
    void initTestCase() { openDemo(); }
    void cleanupTestCase() { m_job.Close(); }

    // Files first, by kind in the suite's order and by name; then folders by
    // name. Unknown files and links are not listed; an empty folder is
    // shown but its box cannot change.
    void theScanOrdersAndMarksFolders()
    {
        const QString root = m_dir.filePath(QStringLiteral("scan"));
        // The files are made in an order unlike the expected one, and two share the base name "a",
        // so neither creation order nor a sort by name alone gives the right list.
        touch(root + QStringLiteral("/b") + ext(2));
        touch(root + QStringLiteral("/z") + ext(0));
        touch(root + QStringLiteral("/a") + ext(5));
        touch(root + QStringLiteral("/a") + ext(0));
        touch(root + QStringLiteral("/note.txt"));
        touch(root + QStringLiteral("/Zeta/x") + ext(4));
        QDir(root).mkpath(QStringLiteral("alfa"));
        // The linked folder lies outside the scanned root and holds a real archive file, so
        // following either link would add an entry to the list below.
        const QString outside = m_dir.filePath(QStringLiteral("fuori"));
        touch(outside + QStringLiteral("/segreto") + ext(0));
        QVERIFY(QFile::link(outside, root + QStringLiteral("/collegamento")));
        QVERIFY(QFile::link(outside + QStringLiteral("/segreto") + ext(0), root + QStringLiteral("/link") + ext(0)));
        // Hidden folders (a cache, settings) are not offered.
        touch(root + QStringLiteral("/.cache/copia") + ext(0));

        VArchiviImportSrcModel src;
        src.m_strSource = root;
        src.ScanFolder();
        // Kind comes before name: "a" and "z" of kind 0, then "b" of kind 2, then "a" of kind 5.
        // Among folders "alfa" precedes "Zeta", so case is ignored; by character code the capital
        // Z would come first.
        QCOMPARE(names(src.Root()), (QStringList{QStringLiteral("a") + ext(0), QStringLiteral("z") + ext(0), QStringLiteral("b") + ext(2),
                                                 QStringLiteral("a") + ext(5), QStringLiteral("alfa"), QStringLiteral("Zeta")}));
        // Four files come first, so the folders sit at indexes 4 and 5. The comparison above has
        // already ended the test if the list is any shorter.
        VArchiviCheckNode *alfa = src.Root().children[4].get();
        VArchiviCheckNode *zeta = src.Root().children[5].get();
        QVERIFY(!alfa->bold && zeta->bold && zeta->checked);
        // Click returns whether it changed something: on the empty folder it refuses and the box
        // stays clear.
        QVERIFY(!src.Click(alfa, true));
        QVERIFY(!alfa->checked);
        // Clearing a folder's box clears the files below it as well.
        QVERIFY(src.Click(zeta, false));
        QVERIFY(!zeta->children.front()->checked);
        QStringList files;
        // The four files in the root were checked by the scan itself; the fifth, Zeta/x, has just
        // been cleared through its folder.
        QCOMPARE(src.CollectCheckedFiles(files), 4);
        src.SelectAll(true);
        // Emptied so that last() below speaks of the second collection alone.
        files.clear();
        QCOMPARE(src.CollectCheckedFiles(files), 5);
        QCOMPARE(files.last(), QDir(root).filePath(QStringLiteral("Zeta/x") + ext(4)));
    }

    // The import starts in the folder used last; at first in the documents.
    void theSourceFolderIsTheLastUsed()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // QStandardPaths only names the documents folder, which may not exist yet on the machine
        // that runs the test.
        QVERIFY(QDir().mkpath(documents));
        // This holds only while no folder has been stored, so it must come before the call to
        // SetInstallFolder.
        QCOMPARE(VArchiviImportSrcModel::GetInstallFolder(), documents);
        const QString used = m_dir.filePath(QStringLiteral("esportati"));
        VArchiviImportSrcModel::SetInstallFolder(used);
        QCOMPARE(VArchiviImportSrcModel::GetInstallFolder(), used);
    }

    // Each row gives the kinds in the order they are added and the order the summary must list
    // them in.
    void theSummaryFollowsTheKinds_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("5, 0, 1") << QList<int>{5, 0, 1} << QList<int>{0, 1, 5};
        // The suite's order is not the numeric one: kind 7 goes before kind 0, while 0 still goes
        // before 4.
        QTest::newRow("7 before 0") << QList<int>{0, 7, 4} << QList<int>{7, 0, 4};
        QTest::newRow("same kind keeps its order") << QList<int>{4, 2, 4} << QList<int>{2, 4, 4};
    }
    void theSummaryFollowsTheKinds()
    {
        QFETCH(QList<int>, added);
        QFETCH(QList<int>, listed);
        VArchiviImportRiepModel model;
        for (int type : added)
            model.AddListItem(QString::number(type), 0, type);
        QCOMPARE(groups(model), listed);
    }

    void shortenPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "/a/b/c.ele" << 20 << "/a/b/c.ele";
        // The text has 36 characters. "/.../lavori/elenco.ele" has 22 and fits in 24; keeping
        // "/export" too would make 29, so that folder goes as well.
        QTest::newRow("leading folders go") << "/casa/mario/export/lavori/elenco.ele" << 24 << "/.../lavori/elenco.ele";
        // The name alone fills the 22 characters exactly. With "/.../" before it there would be
        // 27, so the mark for the dropped folders is left out too.
        QTest::newRow("only the name fits") << "/casa/mario/elenco-molto-lungo.ele" << 22 << "elenco-molto-lungo.ele";
    }
    void shortenPath()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QCOMPARE(VArchiviImportRiepModel::ShortenPath(text, width), shown);
    }

    // Three files named as an archive already in the folder, "always
    // another name" at the first question: three copies, one question. A
    // name taken by another kind asks nothing.
    void nameClashesGetCopyNames()
    {
        const QString root = m_dir.filePath(QStringLiteral("clash"));
        // The import names an archive after its file, here "Elenco", and not after the demo
        // archive exported into it, whose own name is longer. Three equal file names in three
        // folders therefore give three clashes.
        const QString file = QStringLiteral("/Elenco") + ext(0);
        for (const char *sub : {"uno", "due", "tre"}) {
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
            // The pointer owns the opened archive, which is closed before it goes out of scope at
            // the end of each round.
            std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdElenco(0), 1));
            QCOMPARE(a->Export(root + QLatin1Char('/') + QLatin1String(sub) + file, nullptr, 0, nullptr), 1);
            a->Close();
        }
        std::unique_ptr<VArchivi> c(VArchiviOpen(&m_job, m_demo->IdCapitolatiLavoro(), 1));
        QCOMPARE(c->Export(root + QStringLiteral("/Capitolato") + ext(4), nullptr, 0, nullptr), 1);
        c->Close();

        VdbDatabase target;
        emptyDatabase(target);
        const long folder = addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        // The first row causes the clash. The second occupies a number in the middle of the copy
        // names, so numbering has to step over it. The third has the name of the imported
        // "Capitolato" but kind 5 instead of 4.
        addCatalogueRow(target, folder, 0, QStringLiteral("Elenco"));
        addCatalogueRow(target, folder, 0, QStringLiteral("Copia (1) di Elenco"));
        addCatalogueRow(target, folder, 5, QStringLiteral("Capitolato"));
        VArchiviImportRiepModel run;
        run.m_pDest = &target;
        run.m_lFolder = folder;
        run.m_strSourceFolder = root;
        int questions = 0;
        // Only the expected clash gets "always another name". A question about anything else is
        // counted too and makes the check for one question fail. The counter is captured by
        // reference, so it has to live as long as the run uses the callback.
        run.m_askConflict = [&questions](const QString &name, int type) {
            ++questions;
            return name == QLatin1String("Elenco") && type == 0 ? int(VArchiviImportRiepModel::answerRenameAll) : 2;
        };
        run.SetFiles({root + QStringLiteral("/uno") + file, root + QStringLiteral("/due") + file, root + QStringLiteral("/tre") + file,
                      root + QStringLiteral("/Capitolato") + ext(4)});
        QCOMPARE(run.Run(), 4);
        QCOMPARE(questions, 1);
        QStringList made;
        // Ordered by id, the two rows put in by hand come first and the three imported ones follow
        // in the order they were made.
        QSqlQuery q = target.Query(QStringLiteral("SELECT [Name] FROM [Dedezov] WHERE [IdParent]=? AND [Type]=0 ORDER BY [Id]"), {qlonglong(folder)});
        while (q.next())
            made << q.value(0).toString();
        // The first file takes "Copia di Elenco". The second would be number 1, which is taken, so
        // it becomes number 2, and the third becomes number 3.
        QCOMPARE(made, (QStringList{QStringLiteral("Elenco"), QStringLiteral("Copia (1) di Elenco"), QStringLiteral("Copia di Elenco"),
                                    QStringLiteral("Copia (2) di Elenco"), QStringLiteral("Copia (3) di Elenco")}));
        long capitolati = 0;
        // Both kinds are counted: the row of kind 5 put in above and the imported archive of kind
        // 4, side by side under one name.
        target.Lookup(capitolati, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]='Capitolato' AND [IdParent]=?"),
                      {qlonglong(folder)});
        QCOMPARE(capitolati, 2L);
        target.Close();
    }

    // Stop at a clash (the second price list meets the first): what came
    // before stays, nothing after it is made.
    void stopEndsTheRun()
    {
        // Reads the files that nameClashesGetCopyNames exported.
        const QString root = m_dir.filePath(QStringLiteral("clash"));
        VdbDatabase target;
        emptyDatabase(target);
        addCatalogueRow(target, 0, 4, QStringLiteral("Capitolato"));
        VArchiviImportRiepModel run;
        run.m_pDest = &target;
        // Cancels at any question, so the first clash of the run is also its last.
        run.m_askConflict = [](const QString &, int) { return int(VArchiviImportRiepModel::answerCancel); };
        // The specification is given first, yet the run follows the order of kinds, where 0
        // precedes 4. The first price list goes in, the second clashes and stops the run, and
        // "Capitolato", which would clash with the row above, is never reached.
        run.SetFiles({root + QStringLiteral("/Capitolato") + ext(4), root + QStringLiteral("/uno/Elenco") + ext(0),
                      root + QStringLiteral("/due/Elenco") + ext(0)});
        QCOMPARE(run.Run(), 1);
        long rows = 0;
        target.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"));
        // The row put in by hand and the one price list imported before the stop.
        QCOMPARE(rows, 2L);
        target.Close();
    }

    // With the recreate option a file lands in folders named as the source's
    // sub-folders, made when missing.
    void recreateMakesTheSourceFolders()
    {
        const QString root = m_dir.filePath(QStringLiteral("clash"));
        VdbDatabase target;
        emptyDatabase(target);
        const long top = addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        // The source folder is called "uno". The existing folder differs only in case and must be
        // used as it is, not doubled.
        const long uno = addCatalogueRow(target, top, 250, QStringLiteral("UNO"));
        VArchiviImportRiepModel run;
        run.m_pDest = &target;
        run.m_lFolder = top;
        run.m_bRecreate = 1;
        // Sub-folder names are taken relative to this root: root/uno/Elenco goes into "uno" below
        // the destination.
        run.m_strSourceFolder = root;
        run.SetFiles({root + QStringLiteral("/uno/Elenco") + ext(0), root + QStringLiteral("/due/Elenco") + ext(0)});
        // No conflict callback is set, and none is needed: the two equal names end up in different
        // folders and do not clash.
        QCOMPARE(run.Run(), 2);
        QVERIFY(idOf(target, QStringLiteral("Elenco"), uno));
        const long due = idOf(target, QStringLiteral("due"), top);
        QVERIFY(due);
        QVERIFY(idOf(target, QStringLiteral("Elenco"), due));
        target.Close();
    }

    void folderNamesAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("free") << "Preventivi" << int(VArchiviImportDestModel::renameDone);
        // This is the name NewFolder gives, so the folder must not count as a duplicate of itself.
        QTest::newRow("its own name") << "Nuovo Lavoro" << int(VArchiviImportDestModel::renameDone);
        // Clashes with the "Arrivi" that the test puts in the catalogue, so siblings are compared
        // without regard to case.
        QTest::newRow("a sibling's name, other case") << "ARRIVI" << int(VArchiviImportDestModel::renameDuplicate);
        QTest::newRow("backslash") << "a\\b" << int(VArchiviImportDestModel::renameInvalid);
        // The name is two spaces: a name made only of blanks counts as empty.
        QTest::newRow("empty") << "  " << int(VArchiviImportDestModel::renameInvalid);
    }
    void folderNamesAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        VdbDatabase target;
        emptyDatabase(target);
        addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        VArchiviImportDestModel dest(&target);
        dest.Fill();
        // The first node below the root stands for the database itself and not for a folder, hence
        // the id of -1 below.
        VArchiviCheckNode *bank = dest.Root().children.front().get();
        QCOMPARE(VArchiviImportDestModel::GetDestFolderId(bank), -1L);
        // The bank itself: its name, and that no folder takes the archives.
        QCOMPARE(VArchiviImportDestModel::GetDestPath(bank), VArchiviLoadString(17359).arg(bank->name));
        VArchiviCheckNode *made = dest.NewFolder(bank);
        QVERIFY(made);
        QCOMPARE(made->name, QStringLiteral("Nuovo Lavoro"));
        QCOMPARE(dest.RenameFolder(made, name), result);
        // Only an accepted name is looked up in the catalogue. The new folder hangs directly on
        // the bank, so its parent there is 0.
        if (result == VArchiviImportDestModel::renameDone)
            QVERIFY(idOf(target, name, 0));
        // Checked after refused names too, since the path is built from the name the node holds at
        // that moment.
        QCOMPARE(VArchiviImportDestModel::GetDestPath(made), bank->name + QLatin1Char('/') + made->name);
        target.Close();
    }

    // Keep-tree off puts every file into the destination itself; names are
    // cleaned, and a name ".." writes no file outside the folder.
    void theExportWalkStaysInItsFolder()
    {
        VdbDatabase source;
        emptyDatabase(source);
        // Three names that cannot be used as they stand on disk: the colon is dropped, ".." turns
        // into "_" and "a/b" into "ab", as the expected paths below show.
        const long folder = addCatalogueRow(source, 0, 250, QStringLiteral("Cartella: prova"));
        const long dots = addCatalogueRow(source, folder, 250, QStringLiteral(".."));
        addCatalogueRow(source, dots, 0, QStringLiteral("a/b"));
        addCatalogueRow(source, folder, 4, QStringLiteral("Capitolato"));
        const QString out = m_dir.filePath(QStringLiteral("walk/dest"));
        for (int keep : {1, 0}) {
            // Cleared before each round, or the files written with the tree kept would be counted
            // again in the second one. The destination goes too, so the export has to create it.
            QDir(m_dir.filePath(QStringLiteral("walk"))).removeRecursively();
            VArchiviExportWizardModel model(&source);
            model.m_strDestination = out;
            model.m_bKeepTree = keep;
            model.FillTree();
            // Two archives are listed; the two folders around them have no line of their own.
            QCOMPARE(model.Summary().size(), 2);
            QCOMPARE(model.ExportItems(), 2);
            QStringList written;
            // The search starts one level above the destination, so a file that climbed out
            // through ".." would be found and spoil the comparison.
            QDirIterator it(m_dir.filePath(QStringLiteral("walk")), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                written << QDir(m_dir.filePath(QStringLiteral("walk"))).relativeFilePath(it.next());
            // QDirIterator promises no order. The sort goes by character code, so "Capitolato"
            // comes before both "_" and "ab".
            written.sort();
            if (keep)
                QCOMPARE(written, (QStringList{QStringLiteral("dest/Cartella prova/Capitolato") + ext(4),
                                               QStringLiteral("dest/Cartella prova/_/ab") + ext(0)}));
            else
                QCOMPARE(written, (QStringList{QStringLiteral("dest/Capitolato") + ext(4), QStringLiteral("dest/ab") + ext(0)}));
        }
        source.Close();
    }

    // Where jobs act as folders, Select all takes the archives inside a job
    // (and not the job itself).
    void selectAllTakesTheArchivesOfJobs()
    {
        VArchiviExportWizardModel model(&m_job);
        model.FillTree();
        const auto lines = model.Summary();
        QCOMPARE(lines.size(), 5);
        // Each line shows its path below the job, joined with backslashes. The image test makes
        // sure that none of the five is the job itself.
        for (const auto &line : lines)
            QVERIFY2(line.text.startsWith(QStringLiteral("Lavori\\Ristrutturazione scuola di via Verdi\\")) && line.image != imageJob,
                     qPrintable(line.text));
        model.DeselectAll();
        QCOMPARE(model.Summary().size(), 0);
        // The parent of the price list's node is the job. Checking its box must bring back all
        // five archives, as a folder's box would.
        model.Click(model.FindNode(m_demo->IdElenco(0))->parent, true);
        QCOMPARE(model.Summary().size(), 5);
    }

    // An archive linked from a chosen one goes with it, even unchecked.
    void linkedArchivesGoAlong()
    {
        VdbDatabase source;
        emptyDatabase(source);
        const long elenco = addCatalogueRow(source, 0, 0, QStringLiteral("Prezzi"));
        const long computo = addCatalogueRow(source, 0, 1, QStringLiteral("Computo"));
        // This row is the link: the measurement archive uses the price list.
        source.Execute(QStringLiteral("INSERT INTO [MisureElenchi] ([IdArchivio],[IdElenco]) VALUES (?,?)"), {qlonglong(computo), qlonglong(elenco)});
        VArchiviExportWizardModel model(&source);
        model.FillTree();
        // FillTree starts with the archives checked, so the boxes are cleared first and the price
        // list can get in only through the link.
        model.DeselectAll();
        model.Click(model.FindNode(computo), true);
        model.m_bIncludeLinked = 0;
        QCOMPARE(model.Summary().size(), 1);
        // The boxes stay as they were. Summary works out its lines anew from the flag, and the
        // count goes from 1 to 2.
        model.m_bIncludeLinked = 1;
        const auto lines = model.Summary();
        QCOMPARE(lines.size(), 2);
        QVERIFY(model.Selected().contains(elenco));
        source.Close();
    }

    // The data banks of another database, copied with their folders; the
    // rows come whole.
    void dataBanksOfAnotherDatabase()
    {
        VArchiviImportSelBancheModel banche;
        QCOMPARE(banche.OpenSource(DemoData::BankFile(demoFolder(), 1)), 1);
        banche.Fill();
        // The source database by its name; its path is the tip's.
        QCOMPARE(banche.Root().children.front()->name, QStringLiteral("banca1"));
        QVERIFY(banche.Root().children.front()->path.endsWith(QStringLiteral("banca1.db")));
        banche.SelectAll(true);
        QStringList paths;
        QList<int> types;
        QCOMPARE(banche.CollectChecked(paths, types), 4);
        // A checked folder goes whole, with what is below it.
        QCOMPARE(paths, (QStringList{QStringLiteral("Capitolati"), QStringLiteral("Prezzari"), QStringLiteral("Piano di manutenzione dell'opera"),
                                     QStringLiteral("Piano di sicurezza e coordinamento")}));

        VdbDatabase target;
        emptyDatabase(target);
        VArchiviImportRiepModel run;
        run.m_nKind = VArchiviImportRiepModel::kindBanche;
        run.m_pDest = &target;
        // The run reads from the database that banche opened, so banche has to stay alive and open
        // until the contents are compared at the end.
        run.m_pSource = banche.GetSource();
        run.m_mapPathId = banche.PathToId();
        run.m_bRecreate = 1;
        run.SetArchives(paths, types);
        // Has to exist before Run for the messages of the run to be recorded. Should there be any,
        // the check below prints them.
        VPromptScript prompt;
        const int made = run.Run();
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QCOMPARE(made, 4);
        // Looked up in two steps, the folder first and then the price list inside it, which shows
        // that what was below the checked folder came along in its place.
        const long prezzari = idOf(target, QStringLiteral("Prezzari"), 0);
        QVERIFY(prezzari);
        const long elenco = idOf(target, QStringLiteral("Prezzario regionale opere edili 2024"), prezzari);
        QVERIFY(elenco);
        // The two ids belong to different databases: elenco to the target, IdElenco(1) to the
        // source. Each has to be passed with its own database.
        QCOMPARE(archiveContent(target, 0, elenco), archiveContent(*banche.GetSource(), 0, m_demo->IdElenco(1)));
        target.Close();
    }

    // A database file that is not of this program's form (such as the
    // original program's) is refused with a message that says so.
    void aForeignDatabaseFileIsNamedAsSuch()
    {
        const QString file = m_dir.filePath(QStringLiteral("vecchio.mdb"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the text starts with a zero byte: without it QByteArray
        // would stop there and be empty. The 19 bytes are the four before the words and the 15
        // characters of the words.
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 19) + QByteArray(1000, '\0'));
        // Closed before the file is opened as a source, so that the buffered bytes are on disk by
        // then.
        f.close();
        VPromptScript prompt;
        VArchiviImportSelBancheModel banche;
        QCOMPARE(banche.OpenSource(file), 0);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("programma originale")));
        // Having no source object and having one that is not open are both accepted after the
        // refusal.
        QVERIFY(!banche.GetSource() || !banche.GetSource()->IsOpen());
    }

private:
    // Finds a catalogue row by name among the children of one parent. Callers treat 0 as "not
    // there", which is why id starts at 0.
    static long idOf(VdbDatabase &db, const QString &name, long parent)
    {
        long id = 0;
        // A row at the top may hold NULL or 0 as its parent. In SQL a comparison with = never
        // matches NULL, so the top level needs a condition of its own.
        if (parent == 0)
            db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND ([IdParent] IS NULL OR [IdParent]=0)"), {name});
        else
            db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IdParent]=?"), {name, qlonglong(parent)});
        return id;
    }
};

VTEST_CLASS(tst_ExchangeModels)
#include "tst_ExchangeModels.moc"
