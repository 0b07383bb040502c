/*
 * Checks the helpers that turn paths, catalogue rows and database names into texts, ids and
 * folders, and the two cached splitter settings. Many tests draw their cases from a _data() slot
 * of the same name. init() makes a fresh catalogue file for each case and cleanup() frees it, rows
 * go in through addRow(), and the function under test reads them back. The temporary folder, the
 * redirected settings and the two kinds, "prc" as 0 and "cmp" as 1, last for the whole class, so
 * folders and settings left by one test are still there for the next.
 */
#include "vtest.h"
#include "FakeArchiviType.h"
#include "VArchiviDatabases.h"
#include "VArchiviNames.h"
#include "VArchiviPaths.h"
#include "VArchiviResource.h"
#include "VArchiviSplitter.h"
#include "VArchiviValues.h"

#include "VdbDatabase.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Mixes both kinds of quote, a percent sign, a statement end and an SQL comment mark, so it breaks
// any statement it is pasted into instead of being bound as a value.
const QString kHostile = QStringLiteral("O'Brien \"casa\" 100% ;-- DROP TABLE Dedezov; '");

} // namespace

class tst_VArchiviNames : public QObject {
    Q_OBJECT
private:
    // Shared by all tests and removed with the test object. Whatever a test creates in it stays
    // until then unless the test removes it.
    QTemporaryDir m_dir;
    std::unique_ptr<FakeArchiviType> m_prc;
    std::unique_ptr<FakeArchiviType> m_cmp;
    // Not owned: the pointer is valid from init() to cleanup() only.
    VdbDatabase *m_db = nullptr;

    // A catalogue row; parent 0 is the root.
    void addRow(long id, long parent, const QString &name, int type, int unico = 0, int deleted = 0, int lavoro = 0)
    {
        // Values are bound, so even kHostile is stored letter for letter. Parent 0 becomes NULL,
        // which is how a row at the root is stored here. Columns not listed, such as the amount
        // and the note, keep their defaults.
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Id, IdParent, Name, Type, IsUnico, [Delete], Lavoro) "
                                     "VALUES (?,?,?,?,?,?,?)"),
                      {qint64(id), parent ? QVariant(qint64(parent)) : QVariant(), name, type, unico, deleted, lavoro});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings go to the temporary folder, so the test neither reads nor changes those of the
        // user. This has to happen before the first setting is read, because the splitter settings
        // are cached.
        VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("config")));
        m_prc = std::make_unique<FakeArchiviType>(0, QStringLiteral("prc"));
        m_cmp = std::make_unique<FakeArchiviType>(1, QStringLiteral("cmp"));
    }
    void cleanupTestCase()
    {
        m_prc.reset();
        m_cmp.reset();
        VRegistry::SetConfigRoot(QString());
    }
    void init()
    {
        VArchiviDatabaseInit();
        const QString file = m_dir.filePath(QStringLiteral("Lavori.db"));
        // The file name is the same for each test, so the old file must go first; otherwise the
        // rows of the previous test would collide with the ids added by the next. It can go
        // because cleanup() has already freed the database that used it.
        QFile::remove(file);
        m_db = VArchiviCreateDatabase(file);
        QVERIFY(m_db && m_db->IsOpen());
    }
    void cleanup()
    {
        m_db = nullptr; // the library owns it
        VArchiviDatabases::Instance().FreeAll();
        VdbSetCheckProcedure(nullptr);
    }

    void makePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QVariant>("name"); // an invalid value stands for "none"
        QTest::addColumn<QVariant>("ext");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder, name, extension") << "C:\\A" << QVariant("x") << QVariant("prc") << "C:\\A\\x.prc";
        QTest::newRow("folder ends with backslash") << "C:\\A\\" << QVariant("x") << QVariant("prc") << "C:\\A\\x.prc";
        QTest::newRow("empty folder") << "" << QVariant("x") << QVariant("prc") << "x.prc";
        // Blanks are cut from the end of both folder and name before they are joined: "Lavori  "
        // and "Casa " give "Lavori\Casa.prc".
        QTest::newRow("trailing blanks") << "Lavori  " << QVariant("Casa ") << QVariant("prc") << "Lavori\\Casa.prc";
        // The dot that ends the name is not doubled: "x." and "prc" give "x.prc", not "x..prc".
        QTest::newRow("name ends with dot") << "A" << QVariant("x.") << QVariant("prc") << "A\\x.prc";
        // Without a name the folder text itself gets the extension, with no backslash between
        // them.
        QTest::newRow("no name") << "A\\x" << QVariant() << QVariant("prc") << "A\\x.prc";
        QTest::newRow("no extension") << "A" << QVariant("x") << QVariant() << "A\\x";
        // With nothing to append the folder comes back untouched, here with its trailing blanks.
        QTest::newRow("folder only") << "A  " << QVariant() << QVariant() << "A  ";
    }
    void makePath()
    {
        QFETCH(QString, folder);
        QFETCH(QVariant, name);
        QFETCH(QVariant, ext);
        QFETCH(QString, expected);
        // The function takes pointers, and null means "none". The texts therefore live in locals
        // that outlast the call, and isValid() decides whether their address is passed.
        const QString n = name.toString(), e = ext.toString();
        QCOMPARE(VArchiviMakePath(folder, name.isValid() ? &n : nullptr, ext.isValid() ? &e : nullptr), expected);
    }

    void splitPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // An extension that belongs to no registered kind counts as part of the name, and the type
        // is -1.
        QTest::newRow("unknown extension") << "Lavori\\Casa.xyz" << 1 << "Lavori" << "Casa.xyz" << -1;
        QTest::newRow("registered extension") << "Lavori\\Casa.prc" << 1 << "Lavori" << "Casa" << 0;
        QTest::newRow("extension without case") << "Lavori\\Casa.CMP" << 1 << "Lavori" << "Casa" << 1;
        QTest::newRow("blanks around") << "  A\\B\\Casa.prc  " << 1 << "A\\B" << "Casa" << 0;
        // Only the last dot separates the extension: "Casa.v2.prc" gives "Casa.v2" and type 0.
        QTest::newRow("dots in the name") << "A\\Casa.v2.prc" << 1 << "A" << "Casa.v2" << 0;
        // A dot before the last backslash belongs to a folder and starts no extension.
        QTest::newRow("dot in a folder") << "Lav.ori\\Casa" << 1 << "Lav.ori" << "Casa" << -1;
        QTest::newRow("no folder, no dot") << "Casa" << 1 << "" << "Casa" << -1;
        // An empty path returns 0 and writes none of the outputs, so the starting values
        // "untouched" and 99 must survive.
        QTest::newRow("empty") << "" << 0 << "untouched" << "untouched" << 99;
    }
    void splitPath()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(int, type);
        QString f = QStringLiteral("untouched"), n = QStringLiteral("untouched");
        int t = 99;
        QCOMPARE(VArchiviSplitPath(path, &f, &n, &t), result);
        QCOMPARE(f, folder);
        QCOMPARE(n, name);
        QCOMPARE(t, type);
        // The shorter helpers are compared with the same expectations only after a successful
        // split, since otherwise the expected values are just the markers.
        if (result) {
            QCOMPARE(VArchiviGetPath(path), folder);
            QCOMPARE(VArchiviGetType(path), type);
        }
    }

    void nameAloneDropsAnyExtension()
    {
        // Asked for the name alone, the text after the last dot of the name
        // is cut whether it is a known extension or not.
        QCOMPARE(VArchiviGetName(QStringLiteral("Lavori\\Casa.xyz")), QStringLiteral("Casa"));
        // The dot sits in the folder part, so nothing is cut from "Casa".
        QCOMPARE(VArchiviGetName(QStringLiteral("Lav.ori\\Casa")), QStringLiteral("Casa"));
        QCOMPARE(VArchiviGetName(QString()), QString());
    }

    void kindNamesAndExtensions()
    {
        QCOMPARE(VArchiviExtension(1), QStringLiteral("cmp"));
        QCOMPARE(VArchiviType(1), QStringLiteral("Tipo 1"));
        // No kind is registered as 77: the answer is an empty text, not an error.
        QCOMPARE(VArchiviExtension(77), QString());
        QCOMPARE(VArchiviType(77), QString());
    }

    void programName_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("named");
        // Programs 0 to 8 have a name; the neighbours on both sides, -1 and 9, must give an empty
        // one.
        for (int p = 0; p <= 8; ++p)
            QTest::addRow("%d", p) << p << true;
        QTest::newRow("9") << 9 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void programName()
    {
        QFETCH(int, program);
        QFETCH(bool, named);
        const QString name = VArchiviProgramName(program);
        QCOMPARE(!name.isEmpty(), named);
        QVERIFY2(!name.startsWith(QLatin1Char('#')), qPrintable(name));
    }

    void programNamesDiffer()
    {
        QSet<QString> names;
        for (int p = 0; p <= 8; ++p)
            names.insert(VArchiviProgramName(p));
        // The set drops duplicates, so nine entries prove that the nine names all differ.
        QCOMPARE(names.size(), 9);
    }

    void archiveName_data()
    {
        QTest::addColumn<long>("id");
        QTest::addColumn<int>("addExtension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << 2L << 0 << "Casa";
        QTest::newRow("with extension") << 2L << 1 << "Casa.prc";
        QTest::newRow("folder has no extension") << 1L << 1 << "Lavori";
        // Row 3 is stored as "~Base.prc", but a unique archive of type 0 shows a fixed resource
        // text instead, and no extension is added even though one is asked for.
        QTest::newRow("unique price list") << 3L << 1 << VArchiviLoadString(15260);
        // A unique archive of another kind keeps its stored name, tilde included, and gets the
        // extension.
        QTest::newRow("unique of another kind") << 4L << 1 << "~Computo.cmp";
        // A deleted row gets the resource text in front of its name; the extension still follows.
        QTest::newRow("in the recycle bin") << 5L << 1 << VArchiviLoadString(15261) + "Vecchio.cmp";
        QTest::newRow("missing row") << 99L << 1 << VArchiviLoadString(15259);
        QTest::newRow("hostile name") << 6L << 0 << kHostile;
    }
    void archiveName()
    {
        QFETCH(long, id);
        QFETCH(int, addExtension);
        QFETCH(QString, expected);
        // All six rows exist in each case, so a lookup that picked the wrong row would return
        // another name.
        addRow(1, 0, "Lavori", 250);
        addRow(2, 1, "Casa", 0);
        addRow(3, 0, "~Base.prc", 0, 1);
        addRow(4, 0, "~Computo", 1, 1);
        addRow(5, 1, "Vecchio", 1, 0, 1);
        addRow(6, 1, kHostile, 1);
        QCOMPARE(VArchiviName(m_db, id, addExtension), expected);
    }

    void archiveNameWithoutDatabase()
    {
        QCOMPARE(VArchiviName(nullptr, 1, 0), VArchiviLoadString(15259));
        // Built but never opened: this has to give the same text as a null pointer or a missing
        // row.
        VdbDatabase closed;
        QCOMPARE(VArchiviName(&closed, 1, 0), VArchiviLoadString(15259));
    }

    void amountRoundTripsExactly()
    {
        addRow(1, 0, "Casa", 0);
        VArchiviSetImporto(*m_db, 1, 1234567.89);
        // QCOMPARE allows doubles a relative difference of about one in 10^12, so an amount
        // rounded to 1234568 or cut to six digits still fails.
        QCOMPARE(VArchiviGetImporto(*m_db, 1), 1234567.89); // exact, not 1234568
        VArchiviSetImportoDiff(*m_db, 1, 0.01);
        QCOMPARE(VArchiviGetImporto(*m_db, 1), 1234567.89 + 0.01);
        // A tiny amount must not collapse to zero on its way through the database.
        VArchiviSetImporto(*m_db, 1, 1e-12);
        QCOMPARE(VArchiviGetImporto(*m_db, 1), 1e-12);
        QCOMPARE(VArchiviGetImporto(*m_db, 99), 0.0);
    }

    void differenceOnEmptyAmountIsKept()
    {
        // A new row has no amount yet: the first difference becomes the amount.
        addRow(1, 0, "Casa", 0);
        // In SQL, NULL plus a number is NULL, so a plain addition would lose the 250.5. The empty
        // amount has to count as 0.
        VArchiviSetImportoDiff(*m_db, 1, 250.5);
        QCOMPARE(VArchiviGetImporto(*m_db, 1), 250.5);
    }

    void hostileTextsAreValues()
    {
        // Unique names are stored with a leading tilde but looked up without it.
        addRow(1, 0, QStringLiteral("~") + kHostile, 0, 1);
        addRow(2, 0, QStringLiteral("~Altro"), 0, 1);
        QCOMPARE(VArchiviUniqueId(m_db, kHostile, 0), 1L);
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Altro"), 0), 2L);
        // Pasted into the statement, this text would make the condition true for some row. Bound
        // as a value it matches no name, so the id is 0.
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Altro' OR '1'='1"), 0), 0L);
        QCOMPARE(VArchiviUniqueId(m_db, QStringLiteral("Altro"), 1), 0L); // another kind
        QCOMPARE(VArchiviUniqueId(m_db, QString(), 0), 0L);
        QCOMPARE(VArchiviUniqueId(nullptr, QStringLiteral("Altro"), 0), 0L);

        VArchiviSetNota(*m_db, 2, kHostile);
        QCOMPARE(VArchiviGetNota(*m_db, 2), kHostile);
        // Row 1 never got a note and row 99 does not exist; both read as an empty text.
        QCOMPARE(VArchiviGetNota(*m_db, 1), QString());
        QCOMPARE(VArchiviGetNota(*m_db, 99), QString());
        // kHostile contains a DROP TABLE, so the table still being there shows that the text was
        // not run as SQL.
        QVERIFY(m_db->TableExists(QStringLiteral("Dedezov")));
    }

    void readersGiveDefaultsOnFailure()
    {
        VdbDatabase closed;
        QCOMPARE(VArchiviGetImporto(closed, 1), 0.0);
        QCOMPARE(VArchiviGetNota(closed, 1), QString());
        // There is no result to compare: the test passes this point only if the setters let no
        // exception out.
        VArchiviSetImporto(closed, 1, 2.0); // swallowed
        VArchiviSetNota(closed, 1, QStringLiteral("x"));
        // Now the database is open but each query on the table fails, which is a different path
        // from the closed database above.
        m_db->Execute(QStringLiteral("DROP TABLE Dedezov"));
        QCOMPARE(VArchiviGetImporto(*m_db, 1), 0.0);
        QCOMPARE(VArchiviGetNota(*m_db, 1), QString());
        QCOMPARE(VArchiviName(m_db, 1, 0), VArchiviLoadString(15259));
    }

    void jobOfAnArchive_data()
    {
        QTest::addColumn<long>("id");
        QTest::addColumn<long>("job");
        // The search climbs the parents until it meets a row marked as a job: 12 is in folder 11,
        // which is in job 10.
        QTest::newRow("archive in a folder of a job") << 12L << 10L;
        QTest::newRow("the job itself") << 10L << 10L;
        // Type 250 alone is not enough. Row 13 has the same type as the job but no Lavoro mark.
        QTest::newRow("folder that is no job") << 13L << 0L;
        QTest::newRow("archive at the root") << 14L << 0L;
        QTest::newRow("missing row") << 99L << 0L;
        QTest::newRow("cycle of parents") << 20L << 0L;
    }
    void jobOfAnArchive()
    {
        QFETCH(long, id);
        QFETCH(long, job);
        addRow(10, 0, "Lavoro", 250, 0, 0, 1);
        addRow(11, 10, "Cartella", 250);
        addRow(12, 11, "Casa", 0);
        addRow(13, 0, "Cartella", 250);
        addRow(14, 0, "Casa", 0);
        addRow(20, 0, "A", 250);
        addRow(21, 20, "B", 250);
        // Row 20 is added before row 21 exists, so the loop is closed afterwards: 20 is below 21
        // and 21 below 20. A search that never gave up would hang here.
        m_db->Execute(QStringLiteral("UPDATE Dedezov SET IdParent=21 WHERE Id=20"));
        QCOMPARE(VArchiviGetLavoro(m_db, id), job);
    }

    void rootPath_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("root");
        QTest::newRow("file") << "/data/Lavori.db" << "/data/Lavori";
        // The whole suffix is cut, however long it is, and not a fixed number of characters.
        QTest::newRow("long suffix") << "/data/Lavori.sqlite" << "/data/Lavori";
        // For a connection string only the part after "Data Source=" counts, and backslashes are
        // kept as they are.
        QTest::newRow("Windows form") << "Provider=SQLite;Data Source=C:\\Data\\Job.mdb" << "C:\\Data\\Job";
        // The only dot is in a folder name, so there is no suffix to cut and no root.
        QTest::newRow("dot in a folder") << "/data.old/Lavori" << "";
        QTest::newRow("no suffix") << "/data/Lavori" << "";
        QTest::newRow("three characters") << "db" << "";
        QTest::newRow("short name") << "a.db" << "a";
    }
    void rootPath()
    {
        QFETCH(QString, connection);
        QFETCH(QString, root);
        VdbDatabase db(connection);
        QCOMPARE(VArchiviGetDatabaseAsRootPath(&db), root);
        // Without a root the paths derived from it must be empty too, instead of pointing to a
        // folder such as "/Backup/".
        if (root.isEmpty()) {
            QCOMPARE(VArchiviGetBackupPath(&db), QString());
            QCOMPARE(VArchiviGetRecycledElaboratiPath(&db), QString());
        }
    }

    void foldersAreMadeBelowTheRoot()
    {
        // init() names the file "Lavori.db", so the root is the same path without ".db".
        const QString root = m_dir.filePath(QStringLiteral("Lavori"));
        QCOMPARE(VArchiviGetDatabaseAsRootPath(m_db), root);
        QCOMPARE(VArchiviGetRecycledElaboratiPath(m_db), root + "/Recycled/Elaborati/");
        // Asking for the path also creates the folder, including the missing folders above it.
        QVERIFY(QFileInfo(root + "/Recycled/Elaborati").isDir());
        QCOMPARE(VArchiviGetBackupPath(m_db), root + "/Backup/");
        QVERIFY(QFileInfo(root + "/Backup").isDir());
        QCOMPARE(VArchiviGetDatabaseAsRootPath(nullptr), QString());
    }

    void folderThatCannotBeMadeIsEmpty()
    {
        // A file where the root folder should be.
        QFile blocker(m_dir.filePath(QStringLiteral("Lavori")));
        // An earlier test may have left a real folder of this name, and a plain file cannot be
        // opened over it.
        QDir(blocker.fileName()).removeRecursively();
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(VArchiviGetBackupPath(m_db), QString());
        // The file has to go again, or later tests could not make their folders below the same
        // root.
        QVERIFY(blocker.remove());
    }

    void serverDatabaseNamesItsRoot()
    {
        const QString dataPath = m_dir.filePath(QStringLiteral("server data"));
        VdbDatabase server;
        // Opens the file of m_db a second time, now as a server database. Its root then comes from
        // the DataPath column and not from the file name.
        server.Open(m_db->GetName(), VdbDatabase::flagServer);
        QVERIFY(server.IsServer());
        QCOMPARE(VArchiviGetDatabaseAsRootPath(&server), QString()); // no DataPath yet
        QCOMPARE(VArchiviGetBackupPath(&server), QString());
        server.Execute(QStringLiteral("INSERT INTO DatabaseInfo (Id, DataPath) VALUES (1, ?)"), {dataPath});
        QCOMPARE(VArchiviGetDatabaseAsRootPath(&server), dataPath);
        // The row was inserted after the first, empty answer, so this also shows that the empty
        // root is not remembered.
        QCOMPARE(VArchiviGetBackupPath(&server), dataPath + "/Backup/");
        QVERIFY(QFileInfo(dataPath + "/Backup").isDir());
    }

    void absolutePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative") << "/data/Lavori/Elaborati/Casa" << "x.doc" << "/data/Lavori/Elaborati/Casa/x.doc";
        // A folder that already ends with a separator does not get a second one.
        QTest::newRow("folder ends with separator") << "/data/Casa/" << "sub/x.doc" << "/data/Casa/sub/x.doc";
        QTest::newRow("absolute") << "/data/Casa" << "/other/x.doc" << "/other/x.doc";
        // Drive letters and network names count as absolute whatever platform the test runs on, so
        // the folder is ignored.
        QTest::newRow("drive") << "/data/Casa" << "D:\\x.doc" << "D:\\x.doc";
        QTest::newRow("network name") << "/data/Casa" << "\\\\server\\x.doc" << "\\\\server\\x.doc";
        QTest::newRow("no folder") << "" << "x.doc" << "x.doc";
    }
    void absolutePath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(VArchiviGetFileAbsolutePath(folder, path), expected);
    }

    void relativePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside") << "/data/Casa/" << "/data/Casa/sub/x.doc" << "sub/x.doc";
        QTest::newRow("outside") << "/data/Casa/" << "/other/x.doc" << "/other/x.doc";
        // Cutting the folder from itself would leave nothing, so the path is returned whole.
        QTest::newRow("the folder itself") << "/data/Casa/" << "/data/Casa/" << "/data/Casa/";
        // Paths with slashes are compared with case, whereas the drive form in the next row is
        // not.
        QTest::newRow("other case is another folder") << "/data/Casa/" << "/data/casa/x.doc" << "/data/casa/x.doc";
        QTest::newRow("Windows form without case") << "C:\\Data\\Casa\\" << "c:\\data\\casa\\x.doc" << "x.doc";
    }
    void relativePath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // In the drive case the way back uses the spelling of the folder, "C:\Data\Casa\x.doc",
        // and not that of the original path.
        QCOMPARE(VArchiviGetFileRelativePath(folder, path), expected);
        // What comes out relative goes back to the same file.
        if (expected != path)
            QCOMPARE(VArchiviGetFileAbsolutePath(folder, expected), folder + expected);
    }

    void splitterSettingsAreReadOnce()
    {
        // Nothing else in this process reads these settings before.
        VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterLock"), 1);
        VConfigRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterDestroy"), 7);
        QVERIFY(SplitterGetLock());
        QVERIFY(SplitterGetDestroy()); // any non-zero value is set
        VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterLock"), 0);
        QVERIFY(SplitterGetLock()); // cached: the settings are not read again

        // Setting a value changes the cached copy and the stored one together, and both are
        // checked.
        SplitterSetLock(0);
        QVERIFY(!SplitterGetLock());
        QCOMPARE(VRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterLock"), -1), 0);
        SplitterSetDestroy(5);
        QVERIFY(SplitterGetDestroy());
        // The setter stores a plain 1 for any non-zero value, here 5, whereas the reader accepted
        // the 7 written by hand above.
        QCOMPARE(VConfigRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterDestroy"), -1), 1);
        // The two settings live in two profiles.
        QCOMPARE(VRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterDestroy"), -1), -1);
    }
};

VTEST_CLASS(tst_VArchiviNames)
#include "tst_VArchiviNames.moc"
