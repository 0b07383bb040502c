// A person of a job on the server, with a login that holds exactly the
// rights the README gives people: connect, read and write the tables and
// sequences, but no writing of the rights rows and of the layer's
// bookkeeping. Each thing the program lets him do with the archives he may
// change works, the archive that goes for good takes its rights rows with
// it, and he still cannot write a rights row himself.
#include "vtest.h"

#include "GenerationFixture.h"

#include "CGeneraCap.h"
#include "CGeneraCmpCnt.h"
#include "CGeneraMan.h"
#include "CGenerateSicurezza.h"
#include "CImportExportQS.h"

#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioCommands.h"
#include "VArchivi.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviOpen.h"
#include "VRecycledArcList.h"

#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VPromptScript.h"
#include "VResourceLanguage.h"
#include "VTestServer.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace fixture;

namespace personroads {

// The data rows carry these values as int, and roadOfAPerson casts them back with Road(road). A
// new value needs a row in roadOfAPerson_data and a case in the switch, and a generation needs one
// in generate() too, whose default runs CGeneraMan.
enum Road {
    New,
    Copy,
    Rename,
    Recycle,
    Restore,
    DeleteForGood,
    DeleteForGoodEarlier, // in a job an earlier version made
    Export,
    Import,
    QuickSets,
    GeneraCmpCnt,
    GeneraSic,
    GeneraCap,
    GeneraMan,
};

// The job's database has its whole connection string as its name. VTestServer wants only the
// catalog, so it is cut out here.
QString databaseOf(DemoBanks &banks)
{
    return VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog();
}

// The README's lines for a person, word for word but for the names.
bool grantAsTheReadmeSays(const QString &database, const QString &login, QString *error)
{
    const QString d = VTestServer::Quoted(database);
    const QString l = VTestServer::Quoted(login);
    // The order counts: the grant on all tables also covers the three tables of the last line, so
    // the REVOKE has to follow it. SELECT on them stays, so the person can read the rights rows
    // but not write them. The grant reaches the tables that exist when it runs, not later ones.
    // Both names go in with a single arg(d, l), so a percent sign within the first is not taken
    // for a placeholder.
    return VTestServer::Instance().Exec(
        database,
        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2;\n"
                       "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %2;\n"
                       "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %2;\n"
                       "REVOKE INSERT, UPDATE, DELETE ON databasepermission, vdbproperties, vdbschema FROM %2;")
            .arg(d, l),
        error);
}

// What the superuser sees of the job.
QString asOwner(DemoBanks &banks, const QString &sql)
{
    // This does not go through the program's VdbDatabase, so the answer does not depend on who is
    // connected there. It comes back as text, which is why counts are compared with "0" or "1".
    return VTestServer::Instance().Query(databaseOf(banks), sql);
}

// An empty `where` counts the whole table. The result starts at -1, so a lookup that fills in
// nothing is not mistaken for a count of 0.
long count(VdbDatabase &db, const QString &table, const QString &where, const VdbValues &values = {})
{
    long n = -1;
    db.Lookup(n, QStringLiteral("COUNT(*)"), table, where, values);
    return n;
}

// A browser page over the person's job, in a folder.
std::unique_ptr<COpenSaveArchivio> page(VdbDatabase &db, COpenSaveArchivio::Mode mode, long folder)
{
    // Folder and type are statics that outlive any one page, so both are set anew before each page
    // is built; otherwise a page would start from what the previous one left.
    COpenSaveArchivio::s_lCurrentFolder = folder;
    COpenSaveArchivio::s_nCurrentType = 255;
    auto p = std::make_unique<COpenSaveArchivio>(mode, &db);
    p->Init();
    return p;
}

// Selected in its folder, into the recycle bin.
void recycle(VdbDatabase &db, long id)
{
    // An archive at the root may have NULL as its parent; COALESCE turns it into 0, the value the
    // other roads pass to page() for the root. An archive whose IdParent is 12 gets a page opened
    // on folder 12.
    long folder = 0;
    db.Lookup(folder, QStringLiteral("COALESCE([IdParent],0)"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
    auto browser = page(db, COpenSaveArchivio::ModeOpen, folder);
    // The command works on the page's selection, so the id is put there directly, with no list to
    // click. The command asks before it deletes: the caller needs a scripted prompt in place by
    // then.
    browser->m_aSelected = {id};
    COpenSaveArchivioCommands::Install().DeleteToRecycleBin(*browser); // its question: OK
}

// Gives 0 for an archive not in the bin, whether the column holds 0 or NULL, and -1 when no row
// was read, so a vanished archive does not pass for a restored one.
long deletedFlag(VdbDatabase &db, long id)
{
    long flag = -1;
    db.Lookup(flag, QStringLiteral("COALESCE([Delete],0)"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
    return flag;
}

// The job as an earlier version left it: the rights rows of a deleted
// archive went through a statement trigger that runs with the rights of
// whoever deletes, and rows of an archive already gone were kept.
bool makeEarlier(DemoBanks &banks, QString *error)
{
    // The constraint is dropped first, since the row added for archive 999999 has no archive
    // behind it. The trigger then takes over the cascade, once per DELETE statement, reading the
    // deleted rows from vdb_old. Version 37 is what tells the program that the job needs an
    // upgrade; the tests later look for the trigger, the stray row and this number to see whether
    // the upgrade took place.
    return VTestServer::Instance().Exec(
        databaseOf(banks),
        QStringLiteral("ALTER TABLE databasepermission DROP CONSTRAINT databasepermission_idarchivio_cascadekey; "
                       "CREATE TRIGGER databasepermission_idarchivio_cascade AFTER DELETE ON dedezov REFERENCING OLD TABLE AS "
                       "vdb_old FOR EACH STATEMENT EXECUTE FUNCTION vdb_cascade('databasepermission', 'idarchivio', 'id'); "
                       "INSERT INTO databasepermission (username, isuser, archive, permission, access, idarchivio) "
                       "VALUES ('ospite', 1, 4, 1, 1, 999999); "
                       "UPDATE vdbschema SET version = 37 WHERE name = 'Dedezov'"),
        error);
}

// Gives the engine's own answer from OnOK, or -1 when the archive could not be chosen, so a caller
// that expects 1 fails in both cases.
int generate(Road road, DemoBanks &banks, long archive)
{
    const QString folder = banks.path({});
    // A generic lambda, as the four engines are different types used through the same three calls.
    // The order is fixed: initialise, choose the archive, then run.
    const auto run = [&](auto &engine) {
        engine.Inizializza();
        return engine.SelezionaArchivio(archive) ? engine.OnOK() : -1;
    };
    switch (road) {
    case GeneraCmpCnt: {
        CGeneraCmpCnt g(banks.app.get(), copyOf(banks, DemoData::GeneraFile(folder), QStringLiteral("g.txt")));
        return run(g);
    }
    case GeneraSic: {
        CGenerateSicurezza g(banks.app.get(), copyOf(banks, DemoData::SicurezzaFile(folder), QStringLiteral("s.txt")));
        return run(g);
    }
    case GeneraCap: {
        CGeneraCap g(banks.app.get(), copyOf(banks, DemoData::CapitolatiListFile(folder), QStringLiteral("c.txt")));
        return run(g);
    }
    // Takes GeneraMan. As the default it also gives every path a return value; roadOfAPerson calls
    // this for the four generation roads alone.
    default: {
        CGeneraMan g(banks.app.get(), copyOf(banks, DemoData::ManutenzioneListFile(folder), QStringLiteral("m.txt")));
        return run(g);
    }
    }
}

} // namespace personroads

using namespace personroads;

// All the tests share one login, while each row builds its own job and grants the rights on it
// again. What one row changes in its job therefore does not reach the next.
class tst_PersonOnTheServer : public QObject {
    Q_OBJECT

    QString m_login;

private slots:
    // In PostgreSQL a role belongs to the whole server and its table rights to one database, so a
    // single login made once serves every job database that the rows create.
    void initTestCase() { m_login = VTestServer::Instance().CreateLogin(QStringLiteral("persona")); }

    void roadOfAPerson_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("new archive") << int(New);
        QTest::newRow("copy") << int(Copy);
        QTest::newRow("rename") << int(Rename);
        QTest::newRow("into the recycle bin") << int(Recycle);
        QTest::newRow("back from the recycle bin") << int(Restore);
        QTest::newRow("delete for good") << int(DeleteForGood);
        QTest::newRow("delete for good, job of an earlier version") << int(DeleteForGoodEarlier);
        QTest::newRow("export") << int(Export);
        QTest::newRow("import") << int(Import);
        QTest::newRow("quick sets") << int(QuickSets);
        QTest::newRow("GeneraCmpCnt") << int(GeneraCmpCnt);
        QTest::newRow("GeneraSic") << int(GeneraSic);
        QTest::newRow("GeneraCap") << int(GeneraCap);
        QTest::newRow("GeneraMan") << int(GeneraMan);
    }
    void roadOfAPerson()
    {
        QFETCH(int, road);
        DemoBanks banks(DemoBanks::JobOn(true));
        // Kept aside because the connection is closed and opened again below under other users,
        // and each Open needs this name.
        const QString database = databaseOf(banks);
        QString error;
        QVERIFY2(grantAsTheReadmeSays(database, m_login, &error), qPrintable(error));
        // The job's specification archive. Where it goes for good, rights
        // are in force: it has rows of its own, the job one, and the person
        // is its owner (holding every right on it).
        const long archive = banks.demo().IdCapitolatiLavoro();
        if (road == DeleteForGoodEarlier)
            QVERIFY2(makeEarlier(banks, &error), qPrintable(error));
        // Two rights rows are added: for archive 7 they would carry idarchivio 7 and NULL. The
        // first must vanish with the archive and the second, which concerns the whole job, must
        // survive; the checks after the deletion count exactly these. This runs after makeEarlier,
        // so in the earlier job the archive's row also has to come through the upgrade.
        if (road == DeleteForGood || road == DeleteForGoodEarlier)
            QVERIFY2(VTestServer::Instance().Exec(
                         database, QStringLiteral("INSERT INTO databasepermission (username, isuser, archive, permission, access, "
                                                  "idarchivio) VALUES ('ospite', 1, 4, 5, 1, %1), ('ospite', 1, 4, 5, 1, NULL); "
                                                  "UPDATE dedezov SET owner = %2 WHERE id = %1")
                                       .arg(archive)
                                       .arg(VTestServer::Literal(m_login)),
                         &error),
                     qPrintable(error));
        VdbDatabase &db = banks.app->GetOwnDatabase();
        if (road == DeleteForGoodEarlier) {
            // Its owner opens it first, and the program upgrades it.
            db.Close();
            // Opened without a login name, so not as the person, who may not write vdbschema and
            // could not carry out the upgrade.
            db.Open(VTestServer::Instance().Connection(database));
            QVERIFY(VArchiviDatabaseCheck(&db));
            // The upgrade has to clear the stray row and remove the old trigger. If the trigger
            // stayed, deleting an archive would still try to delete rights rows with the person's
            // own rights, which do not allow it.
            QCOMPARE(asOwner(banks, QStringLiteral("SELECT count(*) FROM databasepermission WHERE idarchivio = 999999")),
                     QStringLiteral("0"));
            QCOMPARE(asOwner(banks, QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = "
                                                   "'databasepermission_idarchivio_cascade'")),
                     QStringLiteral("0"));
        }
        // Up to here the job was prepared with wider rights. From this point the program's
        // connection is the person's, and the roads below run on it.
        db.Close();
        db.Open(VTestServer::Instance().Connection(database, m_login));
        // Without this check a connection still open under another user would let every road pass
        // and prove nothing about the person's rights.
        QCOMPARE(db.GetUser(), m_login);
        // The baseline for the roads that add an archive: copy and import must each leave exactly
        // one row more.
        const long rows = count(db, QStringLiteral("[Dedezov]"), QString());

        // In place before the first road, since moving an archive to the bin already asks a
        // question. Its texts are read again after the switch.
        VPromptScript prompt;
        switch (Road(road)) {
        case New: {
            // The name is given with the extension of type 4, as it might be typed, but the row is
            // looked up without it: CheckName has to strip the extension and create the archive in
            // one call.
            const QString name = QStringLiteral("Nuovo capitolato.") + VArchiviCreate::Find(4)->GetExtension();
            auto browser = page(db, COpenSaveArchivio::ModeSave, 0);
            QVERIFY(browser->CheckName(name));
            QCOMPARE(count(db, QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [Type]=4"), {QStringLiteral("Nuovo capitolato")}),
                     1L);
            break;
        }
        case Copy: {
            auto browser = page(db, COpenSaveArchivio::ModeOpen, 0);
            // The clip names its source by database and ids. Here the source is the job itself, so
            // the copy lands beside its original and the table grows by one.
            COpenSaveArchivioCommands::Clip clip;
            clip.database = db.GetName();
            clip.ids = {archive};
            COpenSaveArchivioCommands::Install().CopyHere(*browser, clip);
            QCOMPARE(count(db, QStringLiteral("[Dedezov]"), QString()), rows + 1);
            break;
        }
        case Rename: {
            auto browser = page(db, COpenSaveArchivio::ModeOpen, 0);
            QCOMPARE(COpenSaveArchivioCommands::Install().Rename(*browser, archive, QStringLiteral("Capitolato rinominato")),
                     COpenSaveArchivioCommands::RenameDone);
            QCOMPARE(count(db, QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=? AND [Name]=?"),
                           {qlonglong(archive), QStringLiteral("Capitolato rinominato")}),
                     1L);
            break;
        }
        case Recycle:
            recycle(db, archive);
            QVERIFY(deletedFlag(db, archive) != 0);
            break;
        case Restore: {
            recycle(db, archive);
            auto browser = page(db, COpenSaveArchivio::ModeOpen, 0);
            QVERIFY(COpenSaveArchivioCommands::Install().RestoreFromRecycled(*browser, db.GetName(), {archive}));
            QCOMPARE(deletedFlag(db, archive), 0L);
            break;
        }
        case DeleteForGood:
        case DeleteForGoodEarlier: {
            recycle(db, archive);
            QVERIFY(deletedFlag(db, archive) != 0);
            VRecycledArcList bin(&db);
            // The person has no DELETE right on databasepermission, so the archive's rights row
            // can go only through a cascade that the server does not run with his rights.
            // PostgreSQL runs a foreign key's cascade as the owner of the table.
            QVERIFY(bin.DeleteForGood({archive}));
            QCOMPARE(count(db, QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(archive)}), 0L);
            // Its rights rows went with it, the job's stay.
            QCOMPARE(asOwner(banks, QStringLiteral("SELECT count(*) FROM databasepermission WHERE idarchivio = %1").arg(archive)),
                     QStringLiteral("0"));
            // Counts the row inserted above with a NULL archive: a deletion that swept away too
            // much would give 0.
            QCOMPARE(asOwner(banks, QStringLiteral("SELECT count(*) FROM databasepermission WHERE idarchivio IS NULL")),
                     QStringLiteral("1"));
            break;
        }
        case Export:
        // Import starts with the whole export, because the file it reads is the one written here;
        // the Export row leaves after checking that the file exists.
        case Import: {
            const long prices = banks.demo().IdElenco(0);
            const QString file = banks.path(QStringLiteral("Listino.") + VArchiviCreate::Find(0)->GetExtensionIO());
            {
                // The inner block closes the archive and destroys it before the import writes to
                // the same database.
                std::unique_ptr<VArchivi> a(VArchiviOpen(&db, prices, 1));
                QVERIFY(a);
                QCOMPARE(a->Export(file, nullptr, 0, nullptr), 1);
                a->Close();
            }
            QVERIFY(QFile::exists(file));
            if (road == Export)
                break;
            VArchiviImportRiepModel run;
            run.m_pDest = &db;
            run.m_lFolder = 0;
            run.SetFiles({file});
            QCOMPARE(run.Run(), 1);
            QCOMPARE(run.Imported(), QStringList{file});
            // Run() and Imported() tell what the model reports; the count confirms that one
            // archive really reached the table.
            QCOMPARE(count(db, QStringLiteral("[Dedezov]"), QString()), rows + 1);
            break;
        }
        case QuickSets: {
            const QString folder = banks.path({});
            // The object built with 1 reads the elements and saves them to a set file; the one
            // built with 0 below takes them back from that file.
            CImportExportQS out(banks.app.get(), copyOf(banks, DemoData::QuickSetInputFile(folder), QStringLiteral("qs.txt")), 1);
            QCOMPARE(out.LoadInfos(), 1);
            QList<CImportExportQS::Riga> all;
            for (int i = 0; i < out.GetElementi().size(); ++i) {
                CImportExportQS::Riga r;
                r.elemento = i;
                // Every kind of every element is chosen, so the export covers all there is. The
                // loop variable is a reference: a copy would leave the array in r unchanged.
                for (bool &k : r.kinds)
                    k = true;
                all << r;
            }
            // With no elements, the comparison of sizes further down would hold as 0 = 0 and the
            // row would test nothing.
            QVERIFY(!all.isEmpty());
            const QString lqs = banks.path(QStringLiteral("set.lqs"));
            QCOMPARE(out.Save(lqs, all), 1);
            const QString target = banks.path(QStringLiteral("import.txt"));
            QVERIFY(writeAll(target, "add-in data\r\n"));
            CImportExportQS in(banks.app.get(), target, 0);
            // The path is set before LoadInfos, which has to list the elements of this file.
            in.SetQuickSetPath(lqs);
            QCOMPARE(in.LoadInfos(), 1);
            // The same list of choices is used for the import. It holds indexes from 0 to size -
            // 1, so both sides must have the same number of elements for each index to be valid.
            QCOMPARE(in.GetElementi().size(), all.size());
            QCOMPARE(in.OnSave(all), 1);
            break;
        }
        case GeneraCmpCnt:
        case GeneraSic:
        case GeneraCap:
        case GeneraMan: {
            const long target = road == GeneraCmpCnt ? banks.demo().IdMisureLavoro()
                                : road == GeneraSic  ? banks.demo().IdSicurezzaLavoro()
                                : road == GeneraCap  ? archive
                                                     : banks.demo().IdManutenzioneLavoro();
            // Questions of the run get No as their answer. Whatever is collected in others() fails
            // the row, and its texts are joined with | in the failure message.
            Prompt answers(VPrompt::IDNO);
            QCOMPARE(generate(Road(road), banks, target), 1);
            QVERIFY2(answers.others().isEmpty(), qPrintable(answers.others().join(QLatin1Char('|'))));
            break;
        }
        }
        // Nothing refused on the way, no message but the questions asked.
        for (const QString &text : prompt.Texts())
            QVERIFY2(!text.contains(QStringLiteral("rror")), qPrintable(text));
        // In PostgreSQL a refused statement spoils the transaction around it, so this also catches
        // a refusal that the program swallowed without a message. It must come before the
        // statements below, which are meant to be refused.
        QVERIFY(!db.IsTransactionSpoilt());

        // What the rights rows of the job decide stays the administrators':
        // the person still writes none.
        try {
            db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Permission],[Access]) "
                                      "VALUES (?,1,4,5,2)"),
                       {m_login});
            QFAIL("a person wrote a rights row");
        } catch (const VdbException &e) {
            // The engine's text is checked so that the refusal is known to be about rights: a
            // wrong column name would throw the same exception type.
            QVERIFY2(e.engineText().contains(QStringLiteral("permission denied")), qPrintable(e.engineText()));
        }
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("DELETE FROM [DatabasePermission]")));
        QVERIFY_THROWS_EXCEPTION(VdbException,
                                 db.Execute(QStringLiteral("UPDATE [VdbProperties] SET [Value]='x'")));
    }

    // A person opens a job of an earlier version before anyone who may
    // upgrade it: he reads who must open it first, in the program's words,
    // and nothing of the job changed.
    void personOpensAnEarlierJobFirst()
    {
        DemoBanks banks(DemoBanks::JobOn(true));
        const QString database = databaseOf(banks);
        QString error;
        QVERIFY2(grantAsTheReadmeSays(database, m_login, &error), qPrintable(error));
        QVERIFY2(makeEarlier(banks, &error), qPrintable(error));
        VdbDatabase &db = banks.app->GetOwnDatabase();
        db.Close();
        // The refusal may come in two ways: Open throws, or the check returns false and leaves its
        // text in the database object. Both end up in `said`. If neither happens it stays empty,
        // and the search for the expected text fails.
        QString said;
        try {
            db.Open(VTestServer::Instance().Connection(database, m_login));
            if (!VArchiviDatabaseCheck(&db))
                said = db.GetLastSchemaError();
        } catch (const VException &e) {
            said = e.message();
        }
        // The expected sentence comes from the program's Italian resources, with the superuser's
        // name put in its placeholder, so the test follows a change of wording.
        const QString expected = VResourceLanguage::Lookup(QStringLiteral("Vdb"), 141, VResourceLanguage::Italian)
                                     .arg(VTestServer::Instance().SuperUser());
        QVERIFY2(said.contains(expected), qPrintable(said));
        // 42501 is PostgreSQL's code for insufficient privilege; neither it nor the server's
        // English words may reach the person.
        QVERIFY2(!said.contains(QStringLiteral("42501")) && !said.contains(QStringLiteral("permission denied")), qPrintable(said));
        // Still version 37 and still the stray row: the attempt left neither a raised version
        // number nor a half-done cleanup behind.
        QCOMPARE(asOwner(banks, QStringLiteral("SELECT version FROM vdbschema WHERE name = 'Dedezov'")), QStringLiteral("37"));
        QCOMPARE(asOwner(banks, QStringLiteral("SELECT count(*) FROM databasepermission WHERE idarchivio = 999999")), QStringLiteral("1"));
    }
};
VTEST_SERVER_CLASS(tst_PersonOnTheServer)
#include "tst_PersonOnTheServer.moc"
