/*
 * Runs the opening, chaining and closing of archives against a small test database, with
 * FakeArchiviKind registering the kinds of archive and FakeArchivio as the object opened for them.
 * A test registers its kinds, adds rows to [Dedezov], opens them and then compares the object, the
 * rows and the prompts recorded by a VPromptScript. The refusal switches of FakeArchivio and the
 * list VArchiviAperti::s_listArchivi are static and outlive a test, so cleanup resets the first
 * and demands that the second is empty. Locals are declared in the order kind, database, archive,
 * because C++ destroys them in reverse and an archive has to close while its database and kind
 * still exist.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviOpen.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VArchiviUserDirectory.h"

#include "VPromptScript.h"

#include <QSqlQuery>

#include <memory>

namespace {

// Closes the archive before deleting it. Close then runs while the object still has its full
// class; a virtual call made from a base destructor would no longer reach the override of the
// derived class. Tests that call Close themselves get a second call from here, so closing twice
// has to do no harm.
struct Closing {
    void operator()(VArchivi *a) const
    {
        if (a)
            a->Close();
        delete a;
    }
};
using ArchivePtr = std::unique_ptr<VArchivi, Closing>;

// One login and no groups, whatever the environment says.
class OneUser : public VArchiviUserDirectory {
public:
    // Install hands back the directory that was in place, and the destructor installs that one
    // again. Two such objects must therefore end in the reverse order of their creation, as nested
    // locals do.
    OneUser() : m_previous(Install(this)) {}
    ~OneUser() override { Install(m_previous); }
    QString GetCurrentUser(VdbDatabase &) override { return QStringLiteral("bianchi"); }
    QList<Membership> GetMemberships(VdbDatabase &, const QString &) override { return {}; }

private:
    VArchiviUserDirectory *m_previous;
};

} // namespace

// Opening, chaining and closing archives of the fake modules.
class tst_VArchiviOpen : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, also when the test has
    // failed, so a switch left on cannot make the next test refuse its openings.
    void cleanup()
    {
        FakeArchivio::s_refuseOpen = false;
        FakeArchivio::s_refuseImport = false;
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    void openByIdGivesTheModuleClass()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long folder = f.add(QStringLiteral("Lavori"), 250);
        const long id = f.add(QStringLiteral("Casa"), 0, folder);
        // The last argument is 1 for an opening by reference and 0 for an ordinary one. The
        // opening hook receives the same number, which is why m_opened holds a single 1 below.
        ArchivePtr a(VArchiviOpen(&f.db, id, 1));
        auto *fake = dynamic_cast<FakeArchivio *>(a.get());
        QVERIFY(fake);
        QCOMPARE(a->GetId(), id);
        QCOMPARE(a->GetMainType(), 0);
        QCOMPARE(a->GetPath(), QStringLiteral("Lavori\\Casa.prc"));
        QCOMPARE(fake->m_opened, QList<int>{1});
        QCOMPARE(a->IsOpenAs(), 0);
        QVERIFY(!a->IsReadOnly()); // a file database: rights are not in use
    }

    // A row takes one ordinary opening at a time, while openings by reference may stand beside it.
    // The second ordinary one returns null and shows text 15003; the reference that follows adds
    // no prompt, so the count stays at 1.
    void secondOrdinaryOpeningFails()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        VPromptScript prompt;
        ArchivePtr first(VArchiviOpen(&f.db, id, 0));
        QVERIFY(first);
        QVERIFY(!VArchiviOpen(&f.db, id, 0));
        QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15003)});
        ArchivePtr byReference(VArchiviOpen(&f.db, id, 1));
        QVERIFY(byReference);
        QCOMPARE(prompt.Texts().size(), 1);

        // A second connection to the same database sees the same archive.
        VdbDatabase other;
        // The two archives were opened through f.db, yet the search through this connection finds
        // the first one: the match is on the database, not on the connection object. Kind 255
        // accepts any kind, while 4 finds nothing on a row of kind 0. IsArchivioUseDatabase does
        // look at the connection itself and answers 0 for this one.
        other.Open(f.db.GetName());
        QCOMPARE(VArchiviGetNoRif(other, id, 255), first.get());
        QCOMPARE(VArchiviGetNoRif(other, id, 4), nullptr);
        QCOMPARE(VArchiviAperti::IsArchivioUseDatabase(&other), 0);
        first.reset();
        // With the ordinary opening gone only the reference is left. VArchiviGet returns it and
        // VArchiviGetNoRif passes over it, and for the same reason the row is free for a new
        // ordinary opening.
        QCOMPARE(VArchiviGet(f.db, id, 0), byReference.get());
        QCOMPARE(VArchiviGetNoRif(f.db, id, 0), nullptr);
        ArchivePtr again(VArchiviOpen(&f.db, id, 0));
        QVERIFY(again);
    }

    // Four rows that give null without a prompt, unlike the refusals for an archive in use or a
    // missing right, which tell the user why.
    void rowsThatDoNotOpen_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("missing") << 0;
        QTest::newRow("recycle bin") << 1;
        QTest::newRow("kind not supported") << 2;
        QTest::newRow("kind not registered") << 3;
    }
    void rowsThatDoNotOpen()
    {
        QFETCH(int, row);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc")});
        // Row 0 keeps this id, which nothing in the fresh database has. The other cases replace it
        // with the id of a row they add.
        long id = 999;
        if (row == 1) {
            id = f.add(QStringLiteral("Vecchio"), 0);
            f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Delete]=1 WHERE [Id]=?"), {qlonglong(id)});
        } else if (row == 2) {
            // Kind 4 is registered above, but the database was made for "prc" only, so it is the
            // database that does not support it. Kind 7 in the next case has no registered kind at
            // all.
            id = f.add(QStringLiteral("Capitolato"), 4);
        } else if (row == 3) {
            id = f.add(QStringLiteral("Altro"), 7);
        }
        VPromptScript prompt;
        QVERIFY(!VArchiviOpen(&f.db, id, 0));
        QVERIFY(prompt.Texts().isEmpty());
    }

    // VArchiviOpen makes an object of the row's own kind and does not know which kind the caller
    // hoped for, so the caller has to test GetType itself.
    void anotherKindIsRefusedByTheCallersTypeTest()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc"), QStringLiteral("cap")});
        const long id = f.add(QStringLiteral("Capitolato"), 4);
        ArchivePtr a(VArchiviOpen(&f.db, id, 1));
        QVERIFY(a);
        QCOMPARE(a->GetType(), 4); // a caller that wants a price list refuses it

        VPromptScript prompt;
        FakeArchivio price(0);
        // The first argument must be the kind of the object, not that of the row. The object is of
        // kind 0, so 4 is refused with 0 even though the row is of kind 4, and 0 is accepted on
        // the same row.
        QCOMPARE(price.OpenAs(4, &f.db, id, 1), 0);
        QCOMPARE(price.OpenAs(0, &f.db, id, 1), 1);
        QCOMPARE(price.IsOpenAs(), 1); // a price-list object on a specification row
        QVERIFY(prompt.Texts().isEmpty());
        price.Close();
        // Plain Open on the closed object also accepts the foreign row, and IsOpenAs again reports
        // that object and row differ in kind.
        QCOMPARE(price.Open(&f.db, id, 1), 1);
        QCOMPARE(price.IsOpenAs(), 1);
    }

    // The path is followed folder by folder and upper or lower case makes no difference:
    // "a\B\casa.PRC" goes through A and B to the Casa inside B, not to the one at the root. A
    // missing folder or an extension of no registered kind gives null.
    void openByName()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long a = f.add(QStringLiteral("A"), 250);
        const long b = f.add(QStringLiteral("B"), 250, a);
        const long id = f.add(QStringLiteral("Casa"), 0, b);
        f.add(QStringLiteral("Casa"), 0); // same name at the root
        ArchivePtr found(VArchiviOpen(&f.db, QStringLiteral("a\\B\\casa.PRC"), 1));
        QVERIFY(found);
        QCOMPARE(found->GetId(), id);
        QVERIFY(!VArchiviOpen(&f.db, QStringLiteral("A\\C\\Casa.prc"), 1));
        QVERIFY(!VArchiviOpen(&f.db, QStringLiteral("A\\B\\Casa.xyz"), 1));
    }

    // A folder is a row of kind 250, and the last argument of add marks it as a job. A job opens
    // and is its own GetIdLavoro; a plain folder is refused with its name and extension followed
    // by text 15198.
    void foldersOpenOnlyAsJobs()
    {
        FakeArchiviKind cartella(250, QStringLiteral("dir"));
        ArchiviDb f({QStringLiteral("dir")});
        const long job = f.add(QStringLiteral("Cantiere"), 250, 0, true);
        const long plain = f.add(QStringLiteral("Varie"), 250);
        VPromptScript prompt;
        ArchivePtr a(VArchiviOpen(&f.db, job, 0));
        QVERIFY(a);
        QCOMPARE(a->GetIdLavoro(), job);
        QVERIFY(!VArchiviOpen(&f.db, plain, 0));
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Varie.dir") + VArchiviLoadString(15198)});
    }

    void refusedOpeningHookLeavesNothingOpen()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        FakeArchivio::s_refuseOpen = true;
        // The caller gets null and so has nothing it could close. The failed opening itself has to
        // take the archive off the list.
        QVERIFY(!VArchiviOpen(&f.db, id, 0));
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    // A chain has one main archive, which owns the row, and children that show the same row as
    // other kinds. Closing the main archive closes the children, though their objects belong to
    // this test and live on.
    void closingTheMainArchiveClosesItsChildren()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        FakeArchiviKind sicurezza(5, QStringLiteral("sic"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        ArchivePtr main(VArchiviOpen(&f.db, id, 0));
        QVERIFY(main);
        FakeArchivio child(4), grandChild(5), same(0);
        // Refused because the main archive already stands for kind 0 in its chain.
        QCOMPARE(same.Open(main.get(), 0, nullptr), 0); // the main archive's own kind
        QCOMPARE(child.Open(main.get(), 4, main.get()), 1);
        QCOMPARE(grandChild.Open(&child, 5, main.get()), 1);
        // Every child hangs from the root of the chain and shares its row.
        QCOMPARE(grandChild.GetMainArchive(), main.get());
        // Both count here, although grandChild was opened through child.
        QCOMPARE(main->CountChildArchive(), 2);
        QCOMPARE(grandChild.GetId(), id);
        QCOMPARE(grandChild.GetMainType(), 0);
        QCOMPARE(grandChild.IsOpenAs(), 1);
        // Addresses are compared, not contents: the chain shares one set of formats and one set of
        // components, so a change through any member is seen by the others.
        QCOMPARE(&grandChild.Format(), &main->Format());
        QCOMPARE(&child.GetComponents(), &main->GetComponents());
        QCOMPARE(main->GetArchive(5), &grandChild);
        QCOMPARE(main->GetArchive(7), nullptr);
        // Two children have the indexes 0 and 1, so 2 is the first one out of range.
        QVERIFY_THROWS_EXCEPTION(VException, main->GetChildArchive(2));
        QCOMPARE(VArchiviGet(f.db, id, 4), &child);
        QCOMPARE(VArchiviGetNoRif(f.db, id, 4), nullptr);

        main->Close();
        QVERIFY(!child.IsOpen());
        QVERIFY(!grandChild.IsOpen());
        QCOMPARE(child.GetMainArchive(), nullptr);
        QCOMPARE(main->CountChildArchive(), 0);
        QCOMPARE(child.m_closed, 1);
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    void uniqueArchiveIsMadeOnceAndFound()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        long id = 0;
        {
            // The inner scope closes the first archive, so the second call has to find it by its
            // row and not among the open ones. That call passes "Base" without the tilde and still
            // reaches the row named "~Base".
            ArchivePtr a(VArchiviOpenUnique(&f.db, QStringLiteral("~Base.prc"), 1, QString()));
            QVERIFY(a);
            id = a->GetId();
        }
        QCOMPARE(f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IsUnico]=1"), {QStringLiteral("~Base")}),
                 1L);
        ArchivePtr again(VArchiviOpenUnique(&f.db, 1, QStringLiteral("Base"), 0));
        QVERIFY(again);
        QCOMPARE(again->GetId(), id);
        QCOMPARE(f.count(QStringLiteral("[Dedezov]")), 1L);
    }

    // The row of a unique archive is written before the archive is opened and its model read. If
    // either step fails the new row must go again, or the next call would find an empty archive
    // and take it as ready.
    void failedOpeningOfANewUniqueRowRemovesIt()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        FakeArchivio::s_refuseOpen = true;
        QVERIFY(!VArchiviOpenUnique(&f.db, QStringLiteral("~Base.prc"), 1, QString()));
        QCOMPARE(f.count(QStringLiteral("[Dedezov]")), 0L);
        // A model that cannot be read leaves no empty unique archive behind.
        FakeArchivio::s_refuseOpen = false;
        QTemporaryDir models;
        const QString model = models.filePath(QStringLiteral("Base.prc"));
        // Creates an empty file, so that the model exists and the refusal comes from the import
        // alone. The same call with the same file succeeds once the switch is off.
        QFile(model).open(QIODevice::WriteOnly);
        FakeArchivio::s_refuseImport = true;
        QVERIFY(!VArchiviOpenUnique(&f.db, QStringLiteral("~Base.prc"), 1, model));
        FakeArchivio::s_refuseImport = false;
        QCOMPARE(f.count(QStringLiteral("[Dedezov]")), 0L);
        ArchivePtr made(VArchiviOpenUnique(&f.db, QStringLiteral("~Base.prc"), 1, model));
        QVERIFY(made);
        made.reset();
        // Another kind's name is no unique archive of this kind.
        FakeArchivio::s_refuseOpen = false;
        FakeArchivio other(0);
        // The extension is not that of kind 0, so the answer is 0 and no row is added. The one row
        // counted next is "~Base" from above.
        QCOMPARE(other.OpenUnique(&f.db, QStringLiteral("~Altro.xyz"), 1, QString()), 0);
        QCOMPARE(f.count(QStringLiteral("[Dedezov]")), 1L);
    }

    void closingWritesTheLastSection()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        // Seeds both columns behind the archive's back, so the values read after opening can only
        // come from the row.
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [LastView]=7, [BancaDati]=1 WHERE [Id]=?"), {qlonglong(id)});
        ArchivePtr a(VArchiviOpen(&f.db, id, 0));
        QCOMPARE(a->GetLastSection(), 7L);
        QVERIFY(a->IsBancaDati());
        a->OnShowFrame(12);
        a->Close();
        long stored = 0;
        f.db.Lookup(stored, QStringLiteral("[LastView]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(stored, 12L);
        // A closed archive reports kind 255 and id 0, while the object itself stays usable.
        QCOMPARE(a->GetMainType(), 255);
        QCOMPARE(a->GetId(), 0L);

        // Only opened and closed, with no section shown: the row stays as it was.
        const long other = f.add(QStringLiteral("Scuola"), 0);
        ArchivePtr b(VArchiviOpen(&f.db, other, 0));
        QCOMPARE(b->GetLastSection(), 0L);
        b->Close();
        // Reads the column raw because GetLastSection gives 0 for a null as well; only isNull
        // shows that Close wrote nothing.
        QSqlQuery q = f.db.Query(QStringLiteral("SELECT [LastView] FROM [Dedezov] WHERE [Id]=?"), {qlonglong(other)});
        QVERIFY(q.next());
        QVERIFY(q.isNull(0));
    }

    // The server flag puts rights in use and OneUser fixes the login they are looked up for. An
    // opening by reference needs the right to open too, but a child of an open archive is not
    // asked again: kind 4 opens without another prompt.
    void referenceOpeningsNeedTheRightToOpen()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        OneUser user;
        const long denied = f.add(QStringLiteral("Riservato"), 0);
        const long allowed = f.add(QStringLiteral("Casa"), 0);
        // Permission 5 is the right to open. The last two placeholders are the access, where 2
        // denies and 1 allows, and the archive it applies to.
        const QString grant = QStringLiteral(
            "INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Permission],[Component],[Access],[IdArchivio]) "
            "VALUES (?,1,0,5,0,?,?)");
        f.db.Execute(grant, {QStringLiteral("bianchi"), 2, qlonglong(denied)});
        f.db.Execute(grant, {QStringLiteral("bianchi"), 1, qlonglong(allowed)});
        VPromptScript prompt;
        QVERIFY(!VArchiviOpen(&f.db, denied, 1));
        QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15197) + QStringLiteral("Tipo 0'!")});
        ArchivePtr main(VArchiviOpen(&f.db, allowed, 1));
        QVERIFY(main);
        FakeArchivio child(4);
        QCOMPARE(child.Open(main.get(), 4, main.get()), 1);
        QCOMPARE(prompt.Texts().size(), 1);
    }

    // The default name is tried bare, then with (1), (2) and so on, against folders and archives
    // alike in the same parent. Here the bare name is free, (1) belongs to an archive, and so the
    // loop gets the bare name, (2) and (3).
    void newFoldersGetFreeNames()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long parent = f.add(QStringLiteral("Lavori"), 250);
        f.add(QStringLiteral("Nuovo Lavoro (1)"), 0, parent); // an archive also takes the name
        VArchiviTable table(&f.db);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << VArchiviName(&f.db, VArchiviCreateFolder(&table, parent), 0);
        QCOMPARE(names, (QStringList{"Nuovo Lavoro", "Nuovo Lavoro (2)", "Nuovo Lavoro (3)"}));
        QCOMPARE(VArchiviName(&f.db, VArchiviCreateFolder(&table, 0, QStringLiteral("Lavori")), 0),
                 QStringLiteral("Lavori (1)"));
    }

    void frameRequestsGoToTheHost()
    {
        ArchiviDb f;
        QCOMPARE(VArchiviOpenFrame(&f.db, 3), nullptr);
        FakeArchivio answer(0);
        unsigned asked = 0;
        // The host captures two locals by reference, so it has to be taken out again before the
        // test returns. Until one is installed, a request for a frame answers null.
        VArchiviSetFrameHost([&](unsigned request, long, VdbDatabase *) {
            asked = request;
            return &answer;
        });
        QCOMPARE(VArchiviNewFrame(&f.db, 3), &answer);
        QCOMPARE(asked, 0x8011u);
        VArchiviSetFrameHost(nullptr);
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviOpen)
#include "tst_VArchiviOpen.moc"
