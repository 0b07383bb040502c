/*
 * Checks the archive catalogue on three sides at once: the rows of the Dedezov table, the tree
 * that VArchiviTable loads from them, and the document folders on disk that have to follow the
 * rows. A typical test inserts rows with plain SQL through add(), puts files in place with
 * touch(), and only then opens a table, because the tree reflects what Open() finds. Results are
 * then read back from the database with column(), from the loaded items, and from the file system.
 * The fake kinds registered once for the class define the type numbers and extensions, while
 * init() marks which of them the database has installed. Refused operations are checked for
 * leaving every side as it was.
 */
#include "vtest.h"
#include "FakeArchiviType.h"
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"
#include "VArchiviImages.h"
#include "VArchiviNames.h"
#include "VArchiviPaths.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"
#include "VArchiviValues.h"

#include "VTestArchiviDatabase.h"
#include "VTestEngine.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VConfigRegistry.h"
#include "VException.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"
#include "VRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Makes the parent folders first, because QFile::open does not create them. QVERIFY returns only
// from the function it stands in, so a failed open marks the test as failed but the calling test
// body still runs on.
void touch(const QString &file, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Tables of the modules that refer to archives: the job documents and the
// measurements that name a price list.
VdbArchiveDef &moduleTables()
{
    // The arrays are static so that they outlive this call, whether or not the definition keeps
    // pointers into them. The entry with a null name closes each list.
    static const VdbFieldDef elaborati[] = {
        {"Id", adInteger, 0, vdbFieldAutoKey}, {"IdArchivio", adInteger}, {"File", adLongVarWChar}, {nullptr}};
    static const VdbFieldDef misure[] = {
        {"Id", adInteger, 0, vdbFieldAutoKey}, {"IdArchivio", adInteger}, {"IdPrezzario", adInteger}, {nullptr}};
    static const VdbIndexDef key[] = {{vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}}, {0, nullptr}};
    static VdbArchiveDef def("ModuliProva", 1);
    // Initialising a local static runs the lambda once, on the first call. init() asks for this
    // definition before every test, and without the guard each request would add the same two
    // tables again.
    static const bool defined = [] {
        def.AddTable("LavoroElaborati", elaborati, key);
        def.AddTable("Misure", misure, key);
        return true;
    }();
    Q_UNUSED(defined);
    return def;
}

} // namespace

// The catalogue of archives over a database file in a temporary folder; the
// documents of the jobs live below the file's root folder "Lavori".
class tst_VArchiviTable : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Owns the fake kinds from initTestCase() to cleanupTestCase(), so they stay alive across all
    // the tests of the class.
    std::vector<std::unique_ptr<FakeArchiviType>> m_kinds;
    // Borrowed pointer, set by init() and never deleted here; it is valid only between init() and
    // cleanup().
    VdbDatabase *m_db = nullptr;
    // Root of the document folders: the database file's path without its extension, so Lavori.db
    // goes with the folder Lavori beside it.
    QString m_root;

    // Writes the row directly, past VArchiviTable, so no name check and no folder move takes
    // place. Parent 0 is stored as NULL, which makes the row a root. In these tests type 250 with
    // lavoro 1 is a job folder, 250 with lavoro 0 a plain folder. Returns the new row's id.
    long add(long parent, const QString &name, int type, int lavoro = 0, int deleted = 0)
    {
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (IdParent, Name, Type, Lavoro, [Delete]) VALUES (?,?,?,?,?)"),
                      {parent ? QVariant(qint64(parent)) : QVariant(), name, type, lavoro, deleted});
        return long(m_db->GetLastInsertId());
    }
    // Adds only the row that lists the document; the file itself has to be made with touch(). That
    // lets a test list a path that lies outside the archive's folder.
    void addDocument(long archive, const QString &file)
    {
        m_db->Execute(QStringLiteral("INSERT INTO LavoroElaborati (IdArchivio, [File]) VALUES (?,?)"), {archive, file});
    }
    // Puts the expected path together by hand, without the library's path functions, so comparing
    // their result with this one is a real check.
    QString elaborati(const QString &sub = QString()) const
    {
        return m_root + QStringLiteral("/Elaborati") + (sub.isEmpty() ? QString() : QLatin1Char('/') + sub);
    }
    // The id in the folder name keeps two deleted archives of the same name apart: row 7 named
    // Casa goes to "Recycled/Elaborati/7 - Casa".
    QString recycled(long id, const QString &name) const
    {
        return m_root + QStringLiteral("/Recycled/Elaborati/%1 - %2").arg(id).arg(name);
    }
    // Follows the sibling links in their own order, so a comparison with the result checks the
    // sorting as well as the membership. A null parent lists the roots.
    QStringList childNames(VArchiviTable &t, VArchiviTable::Item_t *parent)
    {
        QStringList names;
        for (auto *i = parent ? parent->GetFirstChildren() : t.GetFirst(); i; i = i->GetNext())
            names << i->m_strName;
        return names;
    }
    // Reads the database and not the loaded tree, so it shows what was really written. A column
    // name cannot be a bound parameter and goes into the SQL text; the id is bound.
    QVariant column(long id, const char *name)
    {
        QVariant v;
        m_db->Lookup(v, QStringLiteral("[%1]").arg(QLatin1String(name)), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {id});
        return v;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings are redirected into the temporary folder before the tests write any, so the
        // user's own configuration is not touched.
        VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("config")));
        // The number is the Type stored in a row, the text the file extension that paths show for
        // it: type 0 gives "Casa.prc".
        const std::pair<int, const char *> kinds[] = {{0, "prc"}, {1, "cmp"}, {2, "cm2"}, {4, "cap"}, {17, "x17"}};
        for (const auto &k : kinds)
            m_kinds.push_back(std::make_unique<FakeArchiviType>(k.first, QString::fromLatin1(k.second)));
    }
    void cleanupTestCase()
    {
        m_kinds.clear();
        VRegistry::SetConfigRoot(QString());
    }
    void init()
    {
        VArchiviDatabaseInit();
        // The temporary folder lasts for the whole class. Documents left by an earlier test could
        // occupy the target of a rename or make a check for an existing file pass by accident.
        QDir(m_dir.filePath(QStringLiteral("Lavori"))).removeRecursively();
        m_db = VTestArchiviDatabase::CreateInLibrary(m_dir, QStringLiteral("Lavori.db"));
        QVERIFY(m_db && m_db->IsOpen());
        m_root = m_dir.filePath(QStringLiteral("Lavori"));
        // A server's folder is the one its data path names.
        if (VTestEngine::IsServer())
            m_db->Execute(QStringLiteral("INSERT INTO DatabaseInfo (DataPath) VALUES (?)"), {m_root});
        // Kinds 0, 1, 4 and 17 are installed in this database; kind 2 is not.
        for (const char *ext : {"prc", "cmp", "cap", "x17"})
            m_db->SetProperty(QStringLiteral("archive-") + QLatin1String(ext), QStringLiteral("1"));
        // Kind 2 stays registered in the program but not installed here, which gives
        // openChoosesRows() a row of a known kind that has to be filtered out.
        m_db->RemoveProperty(QStringLiteral("archive-cm2"));
        // Tables of the modules that refer to archives.
        QCOMPARE(m_db->CheckSchema(&moduleTables()), 0);
    }
    void cleanup()
    {
        // Cleared before the databases are freed, so the member does not keep a stale address
        // between tests.
        m_db = nullptr;
        VArchiviDatabases::Instance().FreeAll();
        VdbSetCheckProcedure(nullptr);
        // deleteWithProgress() installs a factory that holds references to its own local
        // variables; left in place, it would be called after they are gone.
        VArchiviTable::SetProgressFactory(nullptr);
    }

    // --- opening ---

    void typeFilterNamesSupportedKinds()
    {
        // Without a database the filter is empty, not a condition that matches nothing.
        QCOMPARE(VArchiviTable::FormatOpenFilterType(nullptr), QString());
        // The folder-like types 250 and 251 are part of the filter although init() sets no
        // property for them. Of the registered kinds only the installed ones follow, so 2 is
        // absent.
        QCOMPARE(VArchiviTable::FormatOpenFilterType(m_db), QStringLiteral("(Type IN (250,251,0,1,4,17))"));
        QCOMPARE(VArchiviTable::FormatOpenOrder(), QStringLiteral("Name, Type"));
    }

    // In the first column 0 means live rows, 1 deleted rows and 2 both; in the second 0 means
    // ordinary rows, 1 unique ones and 2 both. Values beyond these behave like 2. The expected
    // names are in sorted order, and "~" comes after the letters.
    void openChoosesRows_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("unici");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("live, ordinary") << 0 << 0 << QStringList{"live"};
        QTest::newRow("deleted, ordinary") << 1 << 0 << QStringList{"gone"};
        QTest::newRow("all, ordinary") << 2 << 0 << QStringList{"gone", "live"};
        QTest::newRow("live, unique only") << 0 << 1 << QStringList{"~uno"};
        QTest::newRow("all rows") << 2 << 2 << QStringList{"gone", "live", "~uno"};
        QTest::newRow("other values as all") << 7 << 9 << QStringList{"gone", "live", "~uno"};
    }
    void openChoosesRows()
    {
        QFETCH(int, deleted);
        QFETCH(int, unici);
        QFETCH(QStringList, names);
        add(0, QStringLiteral("live"), 0);
        add(0, QStringLiteral("gone"), 0, 0, 1);
        add(0, QStringLiteral("other kind"), 2); // kind not installed here
        // Inserted directly because add() has no argument for IsUnico. Type 4 is installed, so
        // only the second choice of Open() decides whether this row appears.
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Name, Type, IsUnico) VALUES ('~uno', 4, 1)"));
        VArchiviTable t(m_db);
        // The casts carry 7 and 9 through to Open() unchanged, which is how the last data row
        // tests values outside the usual ones.
        t.Open(VArchiviTable::TOpen(deleted), VArchiviTable::TUnici(unici));
        QCOMPARE(childNames(t, nullptr), names);
    }

    // --- tree, paths and finds ---

    void siblingsFoldersFirstThenNames()
    {
        // The rows go in out of order on purpose of the sort: "zeta" is a folder and has to come
        // before "Alfa", although its name sorts last. Within the folders and within the archives
        // the name decides.
        const long a = add(0, QStringLiteral("beta"), 0);
        add(0, QStringLiteral("Alfa"), 4);
        add(0, QStringLiteral("zeta"), 250);
        const long casa = add(0, QStringLiteral("Casa"), 250, 1);
        add(casa, QStringLiteral("b"), 0);
        add(casa, QStringLiteral("A"), 0);
        add(casa, QStringLiteral("sub"), 250);
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        QCOMPARE(childNames(t, nullptr), (QStringList{"Casa", "zeta", "Alfa", "beta"}));
        auto *job = t.Get(casa);
        QCOMPARE(childNames(t, job), (QStringList{"sub", "A", "b"}));
        QVERIFY(job->IsLavoro() && !job->IsDeleted() && !job->IsUnico() && !job->IsBancaDati());

        // Find: by name without case, by type or any type, among roots or children.
        QCOMPARE(t.Find(QStringLiteral("ALFA"), nullptr, 255)->m_nType, 4L);
        // The row Alfa has type 4, so a search for type 0 misses it, while 255 above accepted
        // whatever type it had.
        QVERIFY(t.Find(QStringLiteral("alfa"), nullptr, 0) == nullptr);
        QCOMPARE(t.Find(QStringLiteral("a"), job, 0)->m_strName, QStringLiteral("A"));
        // A row named beta does exist, but as a root; a search given a parent does not fall back
        // to the roots.
        QVERIFY(t.Find(QStringLiteral("beta"), job, 255) == nullptr);

        // Paths: bare name at the root, ancestors joined by "\".
        QCOMPARE(t.GetPath(t.Get(a), 1, 0), QStringLiteral("beta.prc"));
        // An archive's path ends in the extension of its kind, type 0 giving ".prc"; the folder in
        // the next check has none to add.
        QCOMPARE(t.GetPath(t.Find(QStringLiteral("A"), job, 0), 1, 0), QStringLiteral("Casa\\A.prc"));
        QCOMPARE(t.GetPath(t.Find(QStringLiteral("sub"), job, 250), 1, 0), QStringLiteral("Casa\\sub"));
        // No row at all still gives a text for display, and the last argument chooses which of
        // two.
        QCOMPARE(t.GetPath(nullptr, 0, 0), VArchiviLoadString(15259));
        QCOMPARE(t.GetPath(nullptr, 0, 1), VArchiviLoadString(15278));
        // Climbs from the archive to the job that encloses it and gives that job's id; 0 means
        // that no job lies above, as for the root archive in the next check.
        QCOMPARE(VArchiviGetLavoro(&t, t.Find(QStringLiteral("A"), job, 0)->GetId()), casa);
        QCOMPARE(VArchiviGetLavoro(&t, a), 0L);
    }

    // Covers the four forms a display path can take: ancestors joined to the name for a live row,
    // a prefix text before the name of a deleted one, a fixed text in place of a unique archive's
    // internal name, and another fixed text for an id that does not exist. The last argument adds
    // the extension when it is 1, so the deleted row is shown as plain "Vecchio".
    void displayPathsOfRows()
    {
        const long f = add(0, QStringLiteral("Cartella"), 250);
        const long p = add(f, QStringLiteral("Listino"), 0);
        const long gone = add(0, QStringLiteral("Vecchio"), 0, 0, 1);
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Name, Type, IsUnico) VALUES ('~Unico', 0, 1)"));
        const long unico = long(m_db->GetLastInsertId());
        QCOMPARE(VArchiviPathName(m_db, p, 1), QStringLiteral("Cartella\\Listino.prc"));
        QCOMPARE(VArchiviPathName(m_db, gone, 0), VArchiviLoadString(15261) + QStringLiteral("Vecchio"));
        QCOMPARE(VArchiviPathName(m_db, unico, 1), VArchiviLoadString(15260));
        QCOMPARE(VArchiviPathName(m_db, 9999, 1), VArchiviLoadString(15259));
    }

    void idOfAPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // name of the row found, empty for none
        QTest::newRow("root archive") << "Casa.prc" << "Casa";
        // Only the last dot separates the extension: "Casa.v2.prc" is the name "Casa.v2" of type
        // 0, and the shorter "Casa" must not be found instead.
        QTest::newRow("dots in the name") << "Casa.v2.prc" << "Casa.v2";
        QTest::newRow("inside folders") << "Lavori\\Sub\\Dentro.cap" << "Dentro";
        QTest::newRow("case of names") << "LAVORI\\sub\\dentro.CAP" << "Dentro";
        QTest::newRow("missing folder") << "Altro\\Dentro.cap" << "";
        // A row Casa exists at the root, but with type 0. Only folder rows can stand in the middle
        // of a path, so the search ends there.
        QTest::newRow("folder is no folder row") << "Casa\\Dentro.cap" << "";
        // The kind is registered and installed and the row exists, yet its extension is not
        // resolved to an id.
        QTest::newRow("kind 17 never") << "Diciassette.x17" << "";
        QTest::newRow("unknown extension") << "Casa.xyz" << "";
        QTest::newRow("no extension") << "Casa" << "";
        // Misura is a row of type 1, whose own extension is cmp. A path ending in prc reaches it
        // as well.
        QTest::newRow("price list finds measurements") << "Misura.prc" << "Misura";
        QTest::newRow("quotes and SQL in the name") << "O'Brien \"x\" 100%;--.prc" << "O'Brien \"x\" 100%;--";
        // The path is taken as given: blanks at its ends are part of it.
        QTest::newRow("blank in front of a name") << " Spazio.prc" << " Spazio";
        // The trailing blank belongs to the extension, and "prc " is the extension of no kind.
        QTest::newRow("blank after the extension") << "Casa.prc " << "";
    }
    void idOfAPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        add(0, QStringLiteral("Casa"), 0);
        add(0, QStringLiteral("Casa.v2"), 0);
        add(0, QStringLiteral("Diciassette"), 17);
        add(0, QStringLiteral("Misura"), 1);
        add(0, QStringLiteral("O'Brien \"x\" 100%;--"), 0);
        // Both "Spazio" and " Spazio" are in the catalogue, so trimming the path anywhere would
        // find the wrong one of the two instead of nothing.
        add(0, QStringLiteral("Spazio"), 0);
        add(0, QStringLiteral(" Spazio"), 0);
        const long lavori = add(0, QStringLiteral("Lavori"), 250, 1);
        const long sub = add(lavori, QStringLiteral("Sub"), 250);
        add(sub, QStringLiteral("Dentro"), 4);
        const long id = VArchiviId(m_db, path);
        // An id of 0 means not found and is turned into an empty name, which is what the data rows
        // without a match expect. The name is read back by id, so the exact row is checked and not
        // just that there was one.
        QCOMPARE(id ? column(id, "Name").toString() : QString(), expected);
        // The split is compared only where a row was found and its name has no blanks at its ends,
        // so " Spazio" is left out of this part.
        if (id && expected == expected.trimmed()) {
            // The split of the same path names the same archive.
            QString folder, name;
            int type = -1;
            VArchiviSplitPath(path, &folder, &name, &type);
            // Compared without case because the split returns the name as the path spells it:
            // "dentro" for the row Dentro.
            QCOMPARE(name.compare(expected, Qt::CaseInsensitive), 0);
        }
    }

    // --- rename and move with the documents on disk ---

    void renameJobMovesItsFolder_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("folder"); // where the documents are afterwards
        QTest::newRow("another name") << "Villa" << "Villa";
        QTest::newRow("letter case only") << "CASA" << "CASA"; // folders are case-sensitive here
        QTest::newRow("same name") << "Casa" << "Casa";
        // The row keeps the name exactly as entered, "Vi?lla:", while the folder made from it
        // drops the two characters. Database and disk may therefore show different names for one
        // job.
        QTest::newRow("invalid characters dropped") << "Vi?lla:" << "Villa";
    }
    void renameJobMovesItsFolder()
    {
        QFETCH(QString, newName);
        QFETCH(QString, folder);
        const long job = add(0, QStringLiteral("Casa"), 250, 1);
        addDocument(job, QStringLiteral("relazione.pdf"));
        touch(elaborati(QStringLiteral("Casa/relazione.pdf")));
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        // A rename goes through the table in this order: Move() selects the row, Edit() opens it
        // for change, the field is assigned, and Update() writes the row and moves the folder
        // along.
        t.Move(job);
        t.Edit();
        t.m_Name = newName;
        t.Update();
        QCOMPARE(column(job, "Name").toString(), newName);
        QCOMPARE(t.Get(job)->m_strName, newName);
        QVERIFY(QFile::exists(elaborati(folder + QStringLiteral("/relazione.pdf"))));
        // Asks the library for the document again by its stored name. The answer has to lead into
        // the renamed folder, or the program would lose the file it has just moved.
        QCOMPARE(VArchiviGetFileAbsolutePath(m_db, job, QStringLiteral("relazione.pdf"), 1),
                 elaborati(folder + QStringLiteral("/relazione.pdf")));
    }

    // A backslash separates folders in a path: a name holding one would
    // name another archive. New rows and renames refuse it.
    void namesRefuseBackslash()
    {
        // These two rows already own the path back\slash.prc. A single root archive of that name
        // would have the same path, and a path could no longer tell the two apart.
        const long back = add(0, QStringLiteral("back"), 250);
        const long other = add(back, QStringLiteral("slash"), 0);
        const long casa = add(0, QStringLiteral("Casa"), 0);
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        t.AddNewLast(0);
        t.m_Type = 0L;
        t.m_Name = QStringLiteral("back\\slash");
        QVERIFY_THROWS_EXCEPTION(VException, t.Update());
        // The refused Update() leaves the new row pending; it is cancelled before the table moves
        // on to another row.
        t.CancelUpdate();
        t.Move(casa);
        t.Edit();
        t.m_Name = QStringLiteral("Ca\\sa");
        QVERIFY_THROWS_EXCEPTION(VException, t.Update());
        t.CancelUpdate();
        QCOMPARE(column(casa, "Name").toString(), QStringLiteral("Casa"));
        QVariant count;
        m_db->Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"));
        // The three rows inserted at the start: the refused new row must not have reached the
        // database.
        QCOMPARE(count.toInt(), 3);
        QCOMPARE(VArchiviId(m_db, QStringLiteral("back\\slash.prc")), other);
        // A name without one still goes in.
        t.AddNewLast(0);
        t.m_Type = 0L;
        // Only the backslash separates folders in archive paths, so a forward slash is an ordinary
        // character of a name.
        t.m_Name = QStringLiteral("back/slash");
        QVERIFY(t.Update() > 0);
    }

    // A name longer than the catalogue's column is refused, naming the
    // field and the limit; cut, two long names would come out the same.
    void namesLongerThanTheColumnAreRefused()
    {
        // Exactly at the limit: 255 characters are accepted, and the one character added further
        // down makes 256, which is not.
        const QString name(255, QLatin1Char('n'));
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        t.AddNewLast(0);
        t.m_Type = 0L;
        t.m_Name = name;
        QVERIFY(t.Update() > 0);
        t.AddNewLast(0);
        t.m_Type = 0L;
        try {
            // The exception comes from the assignment to the field, before any Update(). That is
            // why the try block surrounds this line.
            t.m_Name = name + QStringLiteral("2");
            QFAIL("a name longer than the column was taken");
        } catch (const VException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Name")) && e.message().contains(QStringLiteral("255")),
                     qPrintable(e.message()));
        }
        t.CancelUpdate();
        QVariant count;
        m_db->Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"));
        QCOMPARE(count.toInt(), 1);
    }

    // The target folder already exists and holds another file, so the folder cannot be moved.
    // Update() has to fail as a whole: the row, the loaded item and the old folder all keep the
    // name Casa. If the row changed alone, the job would point at the other folder's documents.
    void renameRefusedByDiskChangesNothing()
    {
        const long job = add(0, QStringLiteral("Casa"), 250, 1);
        touch(elaborati(QStringLiteral("Casa/a.pdf")));
        touch(elaborati(QStringLiteral("Villa/other.pdf"))); // the new folder is taken
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        t.Move(job);
        t.Edit();
        t.m_Name = QStringLiteral("Villa");
        QVERIFY_THROWS_EXCEPTION(VException, t.Update());
        t.CancelUpdate();
        QCOMPARE(column(job, "Name").toString(), QStringLiteral("Casa"));
        QCOMPARE(t.Get(job)->m_strName, QStringLiteral("Casa"));
        QVERIFY(QFile::exists(elaborati(QStringLiteral("Casa/a.pdf"))));
    }

    void moveTakesDocumentsAlong()
    {
        // A job folder moves whole; below a folder-like row every job's
        // documents go from its own old folder to its new one.
        const long a = add(0, QStringLiteral("A"), 250);
        const long b = add(0, QStringLiteral("B"), 250);
        const long job = add(a, QStringLiteral("Casa"), 250, 1);
        touch(elaborati(QStringLiteral("A/Casa/x.pdf")));
        const long group = add(0, QStringLiteral("Gruppo"), 251);
        const long j1 = add(group, QStringLiteral("Uno"), 250, 1);
        const long j2 = add(group, QStringLiteral("Due"), 250, 1);
        addDocument(j1, QStringLiteral("uno.pdf"));
        // A backslash in a stored document name separates folders: this entry stands for the file
        // doc/due.pdf below the folder of the job Due.
        addDocument(j2, QStringLiteral("doc\\due.pdf"));
        addDocument(j2, QStringLiteral("/etc/hostname")); // absolute: stays where it is
        touch(elaborati(QStringLiteral("Gruppo/Uno/uno.pdf")));
        touch(elaborati(QStringLiteral("Gruppo/Due/doc/due.pdf")));

        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        // The result is 1 for a move that was made. Requests that make no sense for the tree
        // return 0, as at the end of this test, while a conflict on disk throws.
        QCOMPARE(t.ReParent(job, b), 1);
        QCOMPARE(column(job, "IdParent").toLongLong(), qint64(b));
        QVERIFY(QFile::exists(elaborati(QStringLiteral("B/Casa/x.pdf"))));
        // The old folder itself has to be gone, not just emptied.
        QVERIFY(!QFile::exists(elaborati(QStringLiteral("A/Casa"))));

        QCOMPARE(t.ReParent(group, b), 1);
        QVERIFY(QFile::exists(elaborati(QStringLiteral("B/Gruppo/Uno/uno.pdf"))));
        QVERIFY(QFile::exists(elaborati(QStringLiteral("B/Gruppo/Due/doc/due.pdf"))));
        QCOMPARE(childNames(t, t.Get(b)), (QStringList{"Casa", "Gruppo"}));

        QCOMPARE(t.ReParent(4242, 0), 0);  // not loaded
        // Depends on the first move above: job now lies below B, so putting B below job would
        // close a loop in the tree.
        QCOMPARE(t.ReParent(b, job), 0);   // below itself
        QCOMPARE(t.ReParent(job, 4242), 0);
    }

    // One of two documents can move and the other cannot, because B already has a due.pdf. The
    // archive is no job, so its files lie directly in the folder of A and are moved one by one.
    // Whichever is tried first, the end state must be the start state: both files in A, no uno.pdf
    // in B, and the parent unchanged in the row and in the tree.
    void moveRefusedByDiskChangesNothing()
    {
        const long a = add(0, QStringLiteral("A"), 250);
        const long b = add(0, QStringLiteral("B"), 250);
        const long p = add(a, QStringLiteral("Listino"), 0);
        addDocument(p, QStringLiteral("uno.pdf"));
        addDocument(p, QStringLiteral("due.pdf"));
        touch(elaborati(QStringLiteral("A/uno.pdf")), "uno");
        touch(elaborati(QStringLiteral("A/due.pdf")), "due");
        touch(elaborati(QStringLiteral("B/due.pdf")), "taken");
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        QVERIFY_THROWS_EXCEPTION(VException, t.ReParent(p, b));
        QCOMPARE(column(p, "IdParent").toLongLong(), qint64(a));
        QCOMPARE(t.Get(p)->GetParent()->GetId(), a);
        QVERIFY(QFile::exists(elaborati(QStringLiteral("A/uno.pdf"))));
        QVERIFY(QFile::exists(elaborati(QStringLiteral("A/due.pdf"))));
        QVERIFY(!QFile::exists(elaborati(QStringLiteral("B/uno.pdf"))));
    }

    // --- recycle bin ---

    void recycleAndRestore()
    {
        const long a = add(0, QStringLiteral("A"), 250);
        const long b = add(a, QStringLiteral("B"), 250);
        const long job = add(b, QStringLiteral("Casa"), 250, 1);
        const long inner = add(job, QStringLiteral("Computo"), 1);
        const long rootArchive = add(0, QStringLiteral("Solo"), 0);
        touch(elaborati(QStringLiteral("A/B/Casa/x.pdf")));

        VArchiviTable t(m_db);
        // Opened with deleted rows included, because the test goes on using the items of the
        // archives after they went into the recycle bin.
        t.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciNo);
        t.MarkAsDelete(t.Get(job));
        QCOMPARE(column(job, "Delete").toInt(), 1);
        // The parent link is cleared on deletion, so the place the row came from survives only as
        // this text. It lists the ancestors without the row's own name; a root archive gets a
        // single backslash, as checked below.
        QCOMPARE(column(job, "DeletePath").toString(), QStringLiteral("\\A\\B"));
        QVERIFY(column(job, "DeleteDate").isValid() && !column(job, "DeleteDate").isNull());
        QVERIFY(column(job, "IdParent").isNull());
        // 1 marks the row that was deleted itself, 2 a row that went along with it. The difference
        // shows which rows came into the bin on their own.
        QCOMPARE(column(inner, "Delete").toInt(), 2);
        QVERIFY(t.Get(job)->IsDeleted() && t.Get(inner)->IsDeleted());
        QVERIFY(QFile::exists(recycled(job, QStringLiteral("Casa")) + QStringLiteral("/x.pdf")));
        QVERIFY(!QFile::exists(elaborati(QStringLiteral("A/B/Casa"))));

        t.MarkAsDelete(t.Get(rootArchive));
        QCOMPARE(column(rootArchive, "DeletePath").toString(), QStringLiteral("\\"));

        // Back into A: the job folder returns below A.
        t.MarkAsUndelete(t.Get(job), a);
        // The restore goes to the folder passed in, not to the remembered path: the job came from
        // \A\B and ends up in A. The mark 2 of the archive inside is lifted together with the
        // job's own.
        QCOMPARE(column(job, "Delete").toInt(), 0);
        QCOMPARE(column(job, "DeletePath").toString(), QString());
        QCOMPARE(column(job, "IdParent").toLongLong(), qint64(a));
        QCOMPARE(column(inner, "Delete").toInt(), 0);
        QVERIFY(!t.Get(job)->IsDeleted());
        QVERIFY(QFile::exists(elaborati(QStringLiteral("A/Casa/x.pdf"))));
        Q_UNUSED(b);
    }

    void restoreWithANameConflict_data()
    {
        QTest::addColumn<int>("otherType");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<bool>("refused");
        // The existing archive is spelled in lower case and still conflicts, so the comparison
        // ignores case. The next data row shows that the type has to agree as well.
        QTest::newRow("same type and name") << 0 << "listino" << true;
        QTest::newRow("same name, other type") << 4 << "Listino" << false;
        QTest::newRow("other name") << 0 << "Altro" << false;
    }
    void restoreWithANameConflict()
    {
        QFETCH(int, otherType);
        QFETCH(QString, otherName);
        QFETCH(bool, refused);
        const long folder = add(0, QStringLiteral("F"), 250);
        const long p = add(folder, QStringLiteral("Listino"), 0);
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciNo);
        t.MarkAsDelete(t.Get(p));
        t.Move(t.Get(p)->GetId());
        // Meanwhile the folder got another archive.
        t.AddNewLast(folder);
        t.m_Name = otherName;
        t.m_Type = otherType;
        t.Update();
        if (refused) {
            try {
                t.MarkAsUndelete(t.Get(p), folder);
                QFAIL("the restore should be refused");
            } catch (const VException &e) {
                // The message carries the name of the archive being restored, "Listino", not the
                // "listino" that is in its way.
                QCOMPARE(e.message(), VArchiviLoadString(15282).arg(QStringLiteral("Listino")));
            }
            // A refused restore leaves the row where it was, in the bin and without a parent.
            QCOMPARE(column(p, "Delete").toInt(), 1);
            QVERIFY(column(p, "IdParent").isNull());
        } else {
            t.MarkAsUndelete(t.Get(p), folder);
            QCOMPARE(column(p, "Delete").toInt(), 0);
            QCOMPARE(column(p, "IdParent").toLongLong(), qint64(folder));
        }
    }

    // --- final deletion ---

    void deleteCheckExemptsTheSubtree()
    {
        const long f = add(0, QStringLiteral("F"), 250);
        const long price = add(f, QStringLiteral("Prezzi"), 0);
        const long measure = add(0, QStringLiteral("Computo"), 1);
        // A reference from outside: the measurements lie at the root and use the price list inside
        // F, so deleting F would leave them without it.
        m_db->Execute(QStringLiteral("INSERT INTO Misure (IdArchivio, IdPrezzario) VALUES (?,?)"), {measure, price});
        // Here the price list refers to itself. The referring archive is part of what is deleted,
        // so this row must not hold up the deletion.
        m_db->Execute(QStringLiteral("INSERT INTO Misure (IdArchivio, IdPrezzario) VALUES (?,?)"), {price, price}); // its own
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        try {
            // The reference is to a price list below F and not to F itself, so the check has to
            // cover the whole subtree.
            t.Delete(f, 0);
            QFAIL("the deletion should be refused");
        } catch (const VdbDeleteCheckException &e) {
            // Both archives as the browser shows them.
            QVERIFY2(e.message().contains(VArchiviLoadString(15279).arg(QStringLiteral("F/Prezzi"))), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("\"Computo\"")), qPrintable(e.message()));
        }
        QVERIFY(t.Get(f) && t.Get(price));

        // A user in the recycle bin does not count.
        t.MarkAsDelete(t.Get(measure));
        // Passing means not throwing; an exception here would fail the test. The Misure row still
        // names the price list, but its archive is now in the bin.
        t.DeleteCheck(price);

        // Deleted together with its user: allowed.
        t.MarkAsUndelete(t.Get(measure), f);
        // The measurements are live again and now lie inside F. Deleting the price list alone
        // would still break them, while checking F covers both archives and lets them go together.
        QVERIFY_THROWS_EXCEPTION(VdbDeleteCheckException, t.DeleteCheck(price));
        t.DeleteCheck(f);
        QCOMPARE(t.Delete(f, 0), 1);
        long left = -1;
        m_db->Lookup(left, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"));
        QCOMPARE(left, 0L);
    }

    void deleteRemovesDocumentsBackupsAndRows()
    {
        const long job = add(0, QStringLiteral("Casa"), 250, 1);
        const long inner = add(job, QStringLiteral("Computo"), 1);
        // Inserted already marked as deleted, so no code has made its recycle folder; the test
        // creates that folder itself further down.
        const long bin = add(0, QStringLiteral("Cestinato"), 0, 0, 1);
        addDocument(inner, QStringLiteral("misure.pdf"));
        addDocument(inner, QStringLiteral("../../fuori.txt")); // climbs out: refused
        addDocument(inner, m_dir.filePath(QStringLiteral("assoluto.txt"))); // absolute: refused
        touch(elaborati(QStringLiteral("Casa/misure.pdf")));
        touch(m_dir.filePath(QStringLiteral("fuori.txt")));
        touch(m_dir.filePath(QStringLiteral("assoluto.txt")));
        touch(recycled(bin, QStringLiteral("Cestinato")) + QStringLiteral("/y.pdf"));
        m_db->Execute(QStringLiteral("INSERT INTO ArchiviRevisione (IdArchivio, Numero, BackupFileName) VALUES (?, 1, 'rev1.bak')"), {inner});
        // Taken from the Backup folder, this name leads one level up to the escape.bak made below,
        // which has to survive the deletion, although the row naming it goes.
        m_db->Execute(QStringLiteral("INSERT INTO ArchiviRevisione (IdArchivio, Numero, BackupFileName) VALUES (?, 2, '../escape.bak')"), {inner});
        touch(m_root + QStringLiteral("/Backup/rev1.bak"));
        touch(m_root + QStringLiteral("/escape.bak"));
        m_db->Execute(QStringLiteral("INSERT INTO ArchiviComponent (IdArchivio, Component) VALUES (?, 0)"), {inner});
        // Rights rows of the two archives and of the whole job.
        for (const QVariant &archive : {QVariant(qlonglong(job)), QVariant(qlonglong(inner)), QVariant()})
            m_db->Execute(QStringLiteral("INSERT INTO DatabasePermission (UserName, IsUser, Archive, Permission, Access, IdArchivio) "
                                         "VALUES ('ospite', 1, 1, 5, 1, ?)"),
                          {archive});

        // Collects the texts that the deletion would show to the user, so it has to exist before
        // Delete() runs.
        VPromptScript prompt;
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciNo);
        // Reports success although some of the listed files were left alone: a refused file is
        // announced and does not stop the rest.
        QCOMPARE(t.Delete(job, 0), 1);
        QVERIFY(!QFile::exists(elaborati(QStringLiteral("Casa/misure.pdf"))));
        QVERIFY(!QFile::exists(m_root + QStringLiteral("/Backup/rev1.bak")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("fuori.txt"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("assoluto.txt"))));
        QVERIFY(QFile::exists(m_root + QStringLiteral("/escape.bak")));
        QVERIFY(!prompt.Texts().isEmpty());
        // The message quotes the document as it is stored, not as a resolved path, so the user can
        // recognise the entry.
        QVERIFY(prompt.Texts().join(QLatin1Char('\n')).contains(VArchiviLoadString(15961).arg(QStringLiteral("../../fuori.txt"))));
        long n = -1;
        m_db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[ArchiviRevisione]"));
        QCOMPARE(n, 0L);
        m_db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[ArchiviComponent]"), QStringLiteral("[IdArchivio]=?"), {inner});
        QCOMPARE(n, 0L);
        QVERIFY(!t.Get(job) && !t.Get(inner));
        // Three rights rows were inserted. The two tied to the deleted archives have to go, and
        // the one with NULL in IdArchivio belongs to neither and stays, which leaves a count of 1
        // in the next query.
        m_db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"), QStringLiteral("[IdArchivio] IS NOT NULL"));
        QCOMPARE(n, 0L);
        m_db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"), QStringLiteral("[IdArchivio] IS NULL"));
        QCOMPARE(n, 1L);

        // An archive in the recycle bin takes its recycle folder with it.
        t.DeleteData(bin);
        QVERIFY(!QFile::exists(recycled(bin, QStringLiteral("Cestinato"))));
        QCOMPARE(column(bin, "Name").toString(), QStringLiteral("Cestinato")); // the row itself stays
    }

    void deleteWithProgress()
    {
        const long f = add(0, QStringLiteral("F"), 250);
        add(f, QStringLiteral("a"), 0);
        add(f, QStringLiteral("b"), 0);
        QString title;
        qint64 upper = 0, pos = 0;
        struct Watch : VProgressHeadless {
            QString *title;
            qint64 *upper, *pos;
            // The table destroys the progress object when it has finished, so nothing could be
            // read from it afterwards. The destructor copies the final state out to the test; the
            // base part is still intact while this body runs.
            ~Watch() override
            {
                *title = GetTitle();
                *upper = GetUpper();
                *pos = GetPos();
            }
        };
        // The lambda refers to the local variables above, which therefore have to outlive the
        // deletion; cleanup() removes the factory before the next test.
        VArchiviTable::SetProgressFactory([&] {
            auto w = std::make_unique<Watch>();
            w->title = &title;
            w->upper = &upper;
            w->pos = &pos;
            // The factory must return a pointer to the base type, and a unique_ptr can only be
            // converted by moving it.
            return std::unique_ptr<VProgress>(std::move(w));
        });
        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        // The second argument asks for progress; the other deletions in these tests pass 0.
        QCOMPARE(t.Delete(f, 1), 1);
        QCOMPARE(title, VArchiviLoadString(15281));
        // One step for each row: the folder F and the archives a and b make 3, and the position
        // has to arrive at that end.
        QCOMPARE(upper, qint64(3));
        QCOMPARE(pos, qint64(3));
        QCOMPARE(t.GetCount(), 0);
    }

    // --- folders, models, data banks ---

    void foldersOfAnArchive()
    {
        // The asterisk cannot stay in a folder name, so the job's documents are expected under
        // "Casa".
        const long job = add(0, QStringLiteral("Ca*sa"), 250, 1);
        const long inner = add(job, QStringLiteral("Computo"), 1);
        const long root = add(0, QStringLiteral("Solo"), 0);
        const long dots = add(0, QStringLiteral(".."), 250);
        // With 1 the result is the folder of the enclosing job, with 0 the archive's own folder
        // below it: Casa against Casa/Computo. An archive outside any job and folder gets the
        // Elaborati folder itself.
        QCOMPARE(VArchiviGetElaboratiPath(m_db, inner, 1), elaborati(QStringLiteral("Casa")));
        QCOMPARE(VArchiviGetElaboratiPath(m_db, inner, 0), elaborati(QStringLiteral("Casa/Computo")));
        QCOMPARE(VArchiviGetElaboratiPath(m_db, root, 1), elaborati());
        QCOMPARE(VArchiviGetElaboratiPath(m_db, dots, 1), elaborati(QStringLiteral("_"))); // never the folder above
        QCOMPARE(VArchiviGetRecycledElaboratiPath(m_db, job), recycled(job, QStringLiteral("Casa")));
        // An unknown id does not fail: the result is the recycle folder with its closing slash and
        // nothing after it.
        QCOMPARE(VArchiviGetRecycledElaboratiPath(m_db, 4242), m_root + QStringLiteral("/Recycled/Elaborati/"));
        // Only the part below the job's folder remains, so such a document name still holds after
        // the job is renamed.
        QCOMPARE(VArchiviGetFileRelativePath(m_db, inner, elaborati(QStringLiteral("Casa/a/b.pdf")), 1), QStringLiteral("a/b.pdf"));
    }

    void serverDataPathMustBeAbsolute_data()
    {
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("absolute") << "/srv/lavori" << true;
        QTest::newRow("relative") << "lavori" << false;
        QTest::newRow("climbing") << "/srv/lavori/../../etc" << false;
        // Backslashes have to count as separators on every platform, or the step upwards in this
        // path would pass as part of an ordinary name.
        QTest::newRow("climbing, Windows form") << "C:\\lavori\\..\\x" << false;
    }
    void serverDataPathMustBeAbsolute()
    {
        QFETCH(QString, dataPath);
        QFETCH(bool, accepted);
        // A second connection to the same file, opened as a server so that the data path in
        // DatabaseInfo decides the root folder.
        VdbDatabase server;
        server.Open(m_db->GetName(), VdbDatabase::flagServer);
        // On a server engine init() has already put a row here; clearing the table leaves the
        // tested path as the only one.
        server.Execute(QStringLiteral("DELETE FROM DatabaseInfo"));
        server.Execute(QStringLiteral("INSERT INTO DatabaseInfo (Id, DataPath) VALUES (1, ?)"), {dataPath});
        // A path that is not accepted yields an empty string, not a corrected path, so a caller
        // has to be ready for having no root folder.
        QCOMPARE(VArchiviGetDatabaseAsRootPath(&server), accepted ? dataPath : QString());
    }

    void modelIsKeptRelative_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QVariant>("stored");
        // The models folder is cut off the front and the extension off the end, and slashes become
        // backslashes: "/modelli/Edile/base.prc" leaves "Edile\base".
        QTest::newRow("below the models") << "/modelli/Edile/base.prc" << QVariant(QStringLiteral("Edile\\base"));
        QTest::newRow("below the system models") << "/sistema/std.cap" << QVariant(QStringLiteral("std"));
        // Outside both model folders nothing is cut off the front, and only the last extension
        // goes: "x.y.prc" becomes "x.y".
        QTest::newRow("elsewhere") << "/altrove/x.y.prc" << QVariant(QStringLiteral("\\altrove\\x.y"));
        QTest::newRow("empty") << "" << QVariant();
    }
    void modelIsKeptRelative()
    {
        QFETCH(QString, model);
        QFETCH(QVariant, stored);
        VConfigRegistry config;
        config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("Models"), QStringLiteral("/modelli/"));
        // The two folders come from different stores, VConfigRegistry and VRegistry. One is
        // written with a closing slash and the other without, and the prefix has to be recognised
        // in both forms.
        VRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("SystemModels"), QStringLiteral("/sistema"));
        QCOMPARE(VArchiviGetModelsPath(0), QStringLiteral("/modelli/"));
        QCOMPARE(VArchiviGetModelsPath(1), QStringLiteral("/sistema"));
        const long id = add(0, QStringLiteral("Nuovo"), 0);
        QCOMPARE(VArchiviSetModello(m_db, id, model), 1);
        QCOMPARE(column(id, "Modello").toString(), stored.toString());
        // Needed beside the text comparison, because NULL and an empty string both read as empty
        // text; an empty model must be stored as NULL.
        QCOMPARE(column(id, "Modello").isNull(), stored.isNull());
        QCOMPARE(VArchiviSetModello(m_db, 0, model), 0);
    }

    void dataBankDatabases()
    {
        // The current database is the fallback when no data bank is configured, so it has to be
        // set before the first call.
        VArchiviDatabases::Instance().SetCurrent(m_db);
        VConfigRegistry config;
        config.DeleteEntry(QStringLiteral("Program"), QStringLiteral("BancaDati1"));
        QCOMPARE(VArchiviGetBancaDatiDatabase(0), m_db);
        const QString bank = VTestEngine::NewDatabase(m_dir, QStringLiteral("Banca.db"));
        // VArchiviCreateDatabase() is to make the file itself, so whatever stands under that name
        // is removed first.
        QFile::remove(bank);
        VdbDatabase *made = VArchiviCreateDatabase(bank);
        QVERIFY(made);
        config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati1"), bank);
        // Index 0 reads the entry BancaDati1, so the number in the setting is one higher than the
        // argument. Index 1 has no entry in this test and falls back to the current database.
        QCOMPARE(VArchiviGetBancaDatiDatabase(0), made); // opened once, found in the list
        QCOMPARE(VArchiviGetBancaDatiDatabase(1), m_db);
        // The configuration folder is shared by the whole class, so a leftover entry would point
        // later tests at this bank.
        config.DeleteEntry(QStringLiteral("Program"), QStringLiteral("BancaDati1"));
    }

    void uniqueArchiveMadeOnDemand()
    {
        // The archive object installs the creator; here a row stands for it.
        VArchiviSetUniqueCreator([](VdbDatabase *db, const QString &name, unsigned char type) -> long {
            db->Execute(QStringLiteral("INSERT INTO Dedezov (Name, Type, IsUnico) VALUES (?,?,1)"),
                        {QStringLiteral("~") + name, int(type)});
            return long(db->GetLastInsertId());
        });
        // Without the fourth argument the call only looks, and 0 says that there is no such
        // archive; nothing is created.
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Anagrafica"), 8), 0L);
        const long made = VArchiviUniqueId(m_db, QStringLiteral("Anagrafica"), 8, 1);
        QVERIFY(made != 0);
        // The archive is stored as "~Anagrafica" but asked for without the "~", so the lookup has
        // to add it; otherwise a second row would be made here.
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Anagrafica"), 8, 1), made); // found, not made again
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Anagrafica"), 8), made);
        // cleanup() does not reset this hook, so the test does it. With no creator even a request
        // to create returns 0.
        VArchiviSetUniqueCreator(nullptr);
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Altro"), 8, 1), 0L);
    }

    void imagesOfKinds()
    {
        QCOMPARE(VArchiviGetIcon(250), QStringLiteral(":/tables/cartella.svg"));
        QCOMPARE(VArchiviGetIcon(99), QString());
        QStringList images;
        VArchiviLoadImage(images, 8071, 0, 1);
        QCOMPARE(images.size(), 1 + 17 + 2);
        // With the last argument 1, an image's position is its type code plus one, so code 3 is at
        // index 4. A code without a kind still takes a place, or the codes after it would shift to
        // wrong pictures.
        QCOMPARE(images.at(1 + 3), QStringLiteral(":/tables/archivio.svg")); // code 3 has no kind
        QCOMPARE(images.last(), VArchiviGetIcon(255));
        // The same list is passed again without clearing it, so the size also shows that the call
        // replaces the contents instead of appending.
        VArchiviLoadImage(images, 8071, 0, 0);
        QCOMPARE(images.size(), 1 + int(VArchiviCreate::s_aArchiviCreate.size()) + 1);
    }

    // --- a catalogue of realistic size ---

    // Every step does its work over the whole catalogue; how long each
    // takes is bench_catalogue's to print (no time limit here: a busy
    // machine is no fault).
    void largeCatalogue()
    {
        // 10,000 rows: 500 folders of 19 archives each, under 25 top folders.
        m_db->BeginTrans();
        // Holds top folders and job folders alike, so both kinds receive archives: 25 + 25 * 19 =
        // 500 folders, 500 * 19 = 9,500 archives, 10,000 rows together.
        QList<long> folders;
        for (int top = 0; top < 25; ++top) {
            const long t = add(0, QStringLiteral("Gruppo %1").arg(top), 250);
            folders << t;
            for (int f = 0; f < 19; ++f)
                folders << add(t, QStringLiteral("Lavoro %1-%2").arg(top).arg(f), 250, 1);
        }
        for (long f : folders)
            for (int a = 0; a < 19; ++a)
                add(f, QStringLiteral("Archivio %1").arg(a), a % 2 ? 1 : 0);
        m_db->CommitTrans();

        VArchiviTable t(m_db);
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        QCOMPARE(t.GetCount(), 10000);

        // The last job of the last group, three levels deep. Archives with an odd number were
        // given type 1, so number 17 ends in cmp.
        const long found = VArchiviId(m_db, QStringLiteral("Gruppo 24\\Lavoro 24-18\\Archivio 17.cmp"));
        QVERIFY(found != 0);

        // The inner search finds the group among the roots, the outer one looks for the job among
        // that group's children.
        const long job = t.Find(QStringLiteral("Lavoro 3-4"), t.Find(QStringLiteral("Gruppo 3"), nullptr, 250), 250)->GetId();
        // No LavoroElaborati row lists this file. It follows the job only because a job's folder
        // is moved as a whole.
        touch(elaborati(QStringLiteral("Gruppo 3/Lavoro 3-4/doc.pdf")));
        t.Move(job);
        t.Edit();
        t.m_Name = QStringLiteral("Lavoro rinominato");
        t.Update();

        const long target = t.Find(QStringLiteral("Gruppo 7"), nullptr, 250)->GetId();
        QCOMPARE(t.ReParent(job, target), 1);
        // The path shows both changes at once, the new name and the new group.
        QVERIFY(QFile::exists(elaborati(QStringLiteral("Gruppo 7/Lavoro rinominato/doc.pdf"))));

        t.MarkAsDelete(t.Get(job));
        t.MarkAsUndelete(t.Get(job), target);
        QVERIFY(QFile::exists(elaborati(QStringLiteral("Gruppo 7/Lavoro rinominato/doc.pdf"))));
        // The job was renamed, moved, deleted and restored by now, and its 19 archives must still
        // hang below it.
        QCOMPARE(t.Get(job)->CountAllChildren(), 19);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included at its end.
VTEST_ENGINE_CLASS(tst_VArchiviTable)
#include "tst_VArchiviTable.moc"
