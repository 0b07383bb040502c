/*
 * Tests what grids, the clipboard, the recycle bin and the database dialog need from the database
 * layer. The tests that need rows make a small tree table with its recycle store, fill it through
 * a thin recordset class and read it back as one bracketed string. The reference tests open no
 * database: they put a connection text into a byte archive and load it again. The last two work on
 * the database choice, first with files, then through a replaceable dialog function whose call
 * counter is shared state.
 */
#include "vtest.h"
#include "VdbTestUtil.h"

#include "VArchive.h"
#include "VdbConnectionString.h"
#include "VdbCredentials.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"
#include "VdbOptionChoice.h"
#include "VdbRecycledBin.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"
#include "VException.h"
#include "VPromptScript.h"
#include "VTestSecretStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Leaf {
};

const VdbFieldDef kTreeFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger},
    {"InsOrder", adInteger},
    {"Nome", adVarWChar, 20},
    {nullptr},
};

// Table T (Id, IdParent, InsOrder, Nome) with its recycle store R.
class Tree : public VdbTreeRecordset<Leaf> {
public:
    // Each column is bound by name to a field of kTreeFields, and the names T and R have to match
    // the tables made in Create.
    explicit Tree(VdbDatabase *db) : VdbTreeRecordset<Leaf>(db)
    {
        AddColumnId(id, "Id");
        AddColumnIdParent(parent, "IdParent");
        AddColumnOrder(order, "InsOrder");
        AddColumn(name, "Nome");
        SetOpenTable(QStringLiteral("T"));
        DefineRecycled(QStringLiteral("R"));
    }
    // A nonzero result of CheckSchema ends the whole process through qFatal, since the calling
    // test can do nothing without its tables.
    static void Create(VdbDatabase &db)
    {
        VdbArchiveDef def("VdbTestTree", 1);
        def.AddTable("T", kTreeFields, vdbtest::kKeyOnly);
        def.AddTable("R", vdbtest::kRecycledFields, vdbtest::kKeyOnly);
        if (db.CheckSchema(&def) != 0)
            qFatal("cannot make the tree tables: %s", qPrintable(db.GetLastSchemaError()));
    }
    // Appends the row below p, with 0 for the top level, and returns what Update gives back, which
    // the tests use as the new row's id.
    long Put(long p, const QString &n)
    {
        AddNewLast(p);
        name.SetValue(n);
        return Update();
    }
    // Walks the children of from depth first, a null bookmark meaning the top level. The name is
    // copied into s before the recursion, because the inner call moves the current row; the loop
    // steps from its own bookmark c and is not disturbed. A row a with children a1 and a2, a1
    // having a11, followed by b, gives "a(a1(a11) a2) b".
    QString Names(VdbBookmark from = VdbBookmark())
    {
        QStringList out;
        for (VdbBookmark c = GetFirstChild(from); !c.IsNull(); c = VdbRecordset::GetNext(c)) {
            MoveBookmark(c);
            QString s = name.GetValue();
            if (CountChildren(c))
                s += QLatin1Char('(') + Names(c) + QLatin1Char(')');
            out << s;
        }
        return out.join(QLatin1Char(' '));
    }
    VdbLongColumn id, parent, order;
    VdbTextColumn name{20};
};

// A database reference as the clipboard carries it.
QByteArray referenceBytes(const QString &text)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << text;
    return bytes;
}

// The hook is a plain function with nowhere to keep state, so its calls are counted here.
int g_dialogCalls = 0;
int fakeDialog(VdbOptionChoice &choice)
{
    ++g_dialogCalls;
    choice.SetAsk(1);
    return 1;
}

} // namespace

// What the database layer adds for grids and its dialogs: the attribute word
// of rows, the update test, the database reference of clipboard records,
// the recycle bin and the database choice.
class tst_VdbGridSupport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Hands out a database with empty tables T and R. An older file of the same name is removed
    // first, so no rows are left over. Tree gets a raw pointer to the database, so the returned
    // owner has to outlive the Tree objects made from it.
    std::unique_ptr<VdbDatabase> tree(const QString &file)
    {
        auto db = std::make_unique<VdbDatabase>();
        const QString path = vdbtest::dbPath(m_dir, file);
        if (!VTestEngine::IsServer())
            QFile::remove(path);
        db->Create(path);
        Tree::Create(*db);
        return db;
    }

private slots:
    void attributesFollowRowsThroughResync()
    {
        auto db = tree(QStringLiteral("attr.db"));
        Tree t(db.get());
        t.Open(0);
        const long a = t.Put(0, QStringLiteral("a"));
        t.SetSelected(t.GetBookmark(a), 1);
        t.SetViewAttrib(t.GetBookmark(a), 4);
        // The selection mark 1 and the view attribute 4 are set before the reload and read through
        // fresh bookmarks after it. Getting both back shows that neither overwrites the other.
        t.ResyncAll();
        QCOMPARE(t.GetViewAttrib(t.GetBookmark(a)), 4);
        QCOMPARE(t.IsSelected(t.GetBookmark(a)), 1);
        QCOMPARE(t.Get(a)->GetAttrib(), 1); // an item's attribute is its selection mark
        QVERIFY(t.CanUpdate());
        Tree query(db.get());
        query.SetOpenSQL(QStringLiteral("SELECT [Id],[IdParent],[InsOrder],[Nome] FROM [T]"));
        query.Open(0);
        // Opened with a statement of its own the recordset cannot be updated, even though the
        // statement reads the same four fields of T.
        QVERIFY(!query.CanUpdate());
    }

    void referenceCarriesNoPassword()
    {
        VdbDatabase db;
        db.SetName(QStringLiteral("Provider=SQLite;Data Source=/x/y.db;Password=secret;User ID=me"));
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            ar << db;
        }
        QVERIFY(!bytes.contains("secret"));
        VArchive in(&bytes, VArchive::load);
        VdbDatabase back;
        in >> back;
        // IsSame has to hold although the loaded side has lost the password, so the password plays
        // no part in the comparison.
        QVERIFY(back.IsSame(db));
        QVERIFY(back.GetName().contains(QLatin1String("User ID=me")));
    }

    // A server database travels by its connection text; a password written
    // into a reference from outside is dropped, never put into the keyring.
    void serverReferenceDropsAPassword()
    {
        const QString text = QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org;Port=5432;Initial Catalog=cantiere;User ID=mario");
        QByteArray bytes = referenceBytes(text + QStringLiteral(";Password=rubata"));
        VArchive in(&bytes, VArchive::load);
        VdbDatabase back;
        in >> back;
        QCOMPARE(back.GetName(), text);
        QVERIFY(!VTestSecretStore::Current()->Secrets().contains(VdbCredentials::Key(VdbConnectionString(text))));
    }

    void badReferenceRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty text") << QByteArray(1, '\0');
        QTest::newRow("other provider") << (QByteArray(1, char(17)) + "Provider=Other;X");
        QTest::newRow("cut") << QByteArray::fromHex("ff10");
        // These two are written by the same helper as a valid reference, so the text can be read
        // and the refusal comes from the part that is lacking: the database name here, the host in
        // the next row.
        QTest::newRow("server without a database") << referenceBytes(QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org"));
        QTest::newRow("server without a host") << referenceBytes(QStringLiteral("Provider=PostgreSQL;Initial Catalog=cantiere"));
    }
    void badReferenceRefused()
    {
        QFETCH(QByteArray, bytes);
        VArchive in(&bytes, VArchive::load);
        VdbDatabase back;
        QVERIFY_THROWS_EXCEPTION(VException, in >> back);
        // A refused load leaves the target without a name, not half filled.
        QVERIFY(back.GetName().isEmpty());
    }

    void recycleBinRestoresInPlace()
    {
        auto db = tree(QStringLiteral("bin.db"));
        Tree t(db.get());
        t.Open(0);
        const long a = t.Put(0, QStringLiteral("a"));
        const long a1 = t.Put(a, QStringLiteral("a1"));
        t.Put(a1, QStringLiteral("a11"));
        t.Put(a, QStringLiteral("a2"));
        const long b = t.Put(0, QStringLiteral("b"));
        // Deleting a1 takes a11 with it, so the three rows that leave the tree make two bin
        // entries, a1 and b.
        t.Move(a1);
        t.Delete();
        t.Move(b);
        t.Delete();
        QCOMPARE(t.Names(), QStringLiteral("a(a2)"));
        VdbRecycledBin bin(t);
        bin.Load();
        QCOMPARE(bin.Rows().size(), 2);
        // The stream names the database, the archive and the entries.
        const QByteArray stream = bin.Stream({bin.Rows().at(0).id});
        VArchive ar(const_cast<QByteArray *>(&stream), VArchive::load);
        VdbDatabase ref;
        ar >> ref;
        qint32 archive = -1, id = 0, end = -1;
        // After the reference come the archive number, the entry ids and a 0 that ends the list.
        // archive and end start at -1, so a value that was not read cannot pass as the expected 0.
        ar >> archive >> id >> end;
        QVERIFY(ref.IsSame(*db));
        QCOMPARE(archive, 0);
        QCOMPARE(long(id), bin.Rows().at(0).id);
        QCOMPARE(end, 0);
        QVERIFY(bin.GetMime().endsWith(QLatin1String("VdbRecycledR")));
        for (const VdbRecycledRow &r : bin.Rows())
            QCOMPARE(bin.PositionText(r), r.name == QLatin1String("a1") ? QStringLiteral("a") : QString());
        // a1 comes back first among a's rows, with its child.
        QList<long> all;
        for (const VdbRecycledRow &r : bin.Rows())
            all << r.id;
        // The ids were gathered in a list of their own because Restore takes its entries out of
        // the bin's rows.
        QCOMPARE(bin.Restore(all).size(), 2);
        QCOMPARE(t.Names(), QStringLiteral("a(a1(a11) a2) b"));
        QVERIFY(bin.Rows().isEmpty());
    }

    void recycleBinRemoves()
    {
        auto db = tree(QStringLiteral("rm.db"));
        Tree t(db.get());
        t.Open(0);
        t.Put(0, QStringLiteral("a"));
        t.Move(t.GetId(t.VdbRecordset::GetFirst()));
        t.Delete();
        VdbRecycledBin bin(t);
        bin.Load();
        QCOMPARE(bin.Remove({bin.Rows().at(0).id}), 1);
        QVERIFY(bin.Rows().isEmpty());
        // Starts at -1 so that a lookup that stores nothing cannot pass for a count of 0. The
        // count comes from R itself, not from the bin's own list.
        long n = -1;
        db->Lookup(n, QStringLiteral("Count(*)"), QStringLiteral("[R]"));
        QCOMPARE(n, 0L);
    }

    void optionChoiceOpensOrCreates()
    {
        if (VTestEngine::IsServer())
            QSKIP("the choice of a database file");
        const QString existing = m_dir.filePath(QStringLiteral("one.db"));
        const QString fresh = m_dir.filePath(QStringLiteral("two.db"));
        QFile::remove(existing);
        QFile::remove(fresh);
        { VdbDatabase d; d.Create(existing); }
        VdbDatabase db;
        VdbOptionChoice choice(&db, 1, nullptr, 1, 0);
        choice.SetFile(existing);
        choice.Apply();
        QVERIFY(db.IsOpen());
        QCOMPARE(db.GetFilePath(), existing);
        // A file that does not exist is refused; the database stays on the old one.
        choice.SetFile(fresh);
        QVERIFY_THROWS_EXCEPTION(VException, choice.Apply());
        QVERIFY(db.IsOpen());
        QCOMPARE(db.GetFilePath(), existing);
        // The chosen file is still two.db; the create mark alone turns the refusal into a new
        // file.
        choice.SetCreate(true);
        choice.Apply();
        QCOMPARE(db.GetFilePath(), fresh);
        QVERIFY(QFile::exists(fresh));
        VdbOptionChoice noCreate(&db, 0, nullptr, 0, 0);
        noCreate.SetCreate(true);
        // With 0 as second and fourth argument the choice does not take the create mark.
        QVERIFY(!noCreate.IsCreate());
    }

    void optionDialogHook()
    {
        // The class runs once per engine in one process: the count starts
        // afresh, and the hook goes however the function ends.
        g_dialogCalls = 0;
        VdbDatabase db;
        int ask = 0;
        VdbSetOptionDialog(nullptr);
        // Without a hook the result is 0; the final count of 1 shows that this call did not reach
        // fakeDialog.
        QCOMPARE(VdbOption(&db, 1, nullptr, 1, &ask), 0);
        VdbSetOptionDialog(fakeDialog);
        const auto uninstall = qScopeGuard([] { VdbSetOptionDialog(nullptr); });
        QCOMPARE(VdbOption(&db, 1, nullptr, 1, &ask), 1);
        QCOMPARE(ask, 1);
        QCOMPARE(g_dialogCalls, 1);
    }
};

VTEST_ENGINE_CLASS(tst_VdbGridSupport)
#include "tst_VdbGridSupport.moc"
