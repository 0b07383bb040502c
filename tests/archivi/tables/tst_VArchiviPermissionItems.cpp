/*
 * Tests the list of rights lines through its whole life: built for a kind of archive, filled from
 * the rights table, edited, summed up in its headers and saved. Populate has to come first, since
 * the loads and edits work on lines that already exist. Each line carries a loaded and an edited
 * access, and Save writes the lines where the two differ. The helpers turn a list into short
 * strings, one for which lines it has and one with a digit per line for their access, so a case
 * can compare whole lists at once.
 */
#include "vtest.h"
#include "VTestEngine.h"
#include "PermissionFixture.h"

#include "VArchiviResource.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionItems.h"

#include "VException.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// The lines of a list as "archive/component/permission".
QStringList Shape(const VArchiviPermissionItems &items)
{
    // A header has permission 0, so "4/20/0" is the header of component 20 in kind 4 and "4/20/5"
    // the line for permission 5 below it.
    QStringList out;
    for (const VArchiviPermissionItem &i : items.GetItems())
        out << QStringLiteral("%1/%2/%3").arg(i.m_nArchive).arg(i.m_nComponent).arg(i.m_nPermission);
    return out;
}

// Access of every line, as digits in line order.
QString Access(const VArchiviPermissionItems &items, bool edited = false)
{
    // The digits are 0 for unset, 1 for granted and 2 for denied. Headers count as lines, so
    // "01020" starts with a header.
    QString out;
    for (const VArchiviPermissionItem &i : items.GetItems())
        out += QString::number(edited ? i.m_nNewAccess : i.m_nAccess);
    return out;
}

void SetNewAccess(VArchiviPermissionItems &items, const QString &digits)
{
    for (int i = 0; i < items.GetSize() && i < digits.size(); ++i)
        if (digits.at(i) != QLatin1Char('.'))
            items[i].m_nNewAccess = digits.at(i).digitValue();
}

} // namespace

class tst_VArchiviPermissionItems : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    // Owns the fake kinds. A kind can be found only while its object lives, which
    // foldersWithoutAKindOfTheirOwn() uses to take one away.
    std::vector<std::unique_ptr<FakePermissionType>> m_types;
    std::unique_ptr<PermissionDatabase> m_db;

private slots:
    void initTestCase()
    {
        // 0 a multi-archive kind; 1 and 3 single archives; 4 a single archive
        // with two components that refers to kind 1; 8 single but always
        // listed; 250 the folders.
        m_types.push_back(std::make_unique<FakePermissionType>(0, QStringLiteral("prc"), 1));
        m_types.push_back(std::make_unique<FakePermissionType>(1, QStringLiteral("cmp"), 0));
        m_types.push_back(std::make_unique<FakePermissionType>(3, QStringLiteral("ana"), 0));
        m_types.push_back(std::make_unique<FakePermissionType>(4, QStringLiteral("mis"), 0, QList<int>{20, 31}, QList<long>{1}));
        m_types.push_back(std::make_unique<FakePermissionType>(8, QStringLiteral("sog"), 0));
        m_types.push_back(std::make_unique<FakePermissionType>(250, QStringLiteral("dir"), 0));
    }
    void cleanupTestCase() { m_types.clear(); }
    void init()
    {
        m_db = std::make_unique<PermissionDatabase>(m_dir.FilePath(QStringLiteral("Lavori.db")));
    }
    void cleanup()
    {
        m_db.reset();
    }

    void populate_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("linked");
        QTest::addColumn<QString>("shape");

        // A multi-archive kind gets a header and then permissions 2, 5, 1, 3 and 4, in that order.
        // The order matters to the tests below, which address lines by index.
        QTest::newRow("multi-archive") << 0 << 0 << 0 << "0/0/0 0/0/2 0/0/5 0/0/1 0/0/3 0/0/4";
        // The sub-type list leaves out permission 2. For a single archive, two rows down, it adds
        // permission 3 instead.
        QTest::newRow("multi-archive sub-type") << 0 << 1 << 0 << "0/0/0 0/0/5 0/0/1 0/0/3 0/0/4";
        QTest::newRow("single archive") << 1 << 0 << 0 << "1/0/0 1/0/5 1/0/1 1/0/4";
        QTest::newRow("single archive sub-type") << 1 << 1 << 0 << "1/0/0 1/0/5 1/0/1 1/0/3 1/0/4";
        QTest::newRow("folder") << 250 << 0 << 0 << "250/0/0 250/0/2 250/0/5 250/0/1 250/0/3 250/0/4";
        // Each component repeats the block with a header of its own, so kind 4 has three blocks of
        // four lines.
        QTest::newRow("components") << 4 << 0 << 0
                                    << "4/0/0 4/0/5 4/0/1 4/0/4 4/20/0 4/20/5 4/20/1 4/20/4 4/31/0 4/31/5 4/31/1 4/31/4";
        // The block of linked kind 1 stands between kind 4's own lines and its components. It
        // takes the sub-type form with permission 3 as well, while the component blocks stay at
        // four lines.
        QTest::newRow("linked kinds before the components")
            << 4 << 1 << 1
            << "4/0/0 4/0/5 4/0/1 4/0/3 4/0/4 1/0/0 1/0/5 1/0/1 1/0/3 1/0/4 "
               "4/20/0 4/20/5 4/20/1 4/20/4 4/31/0 4/31/5 4/31/1 4/31/4";
        // A kind that is not registered gives no lines and a return value of 0.
        QTest::newRow("unregistered") << 99 << 0 << 0 << "";
    }
    void populate()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, linked);
        QFETCH(QString, shape);

        VArchiviPermissionItems items;
        QCOMPARE(items.Populate(type, subType, linked), shape.isEmpty() ? 0 : 1);
        QCOMPARE(Shape(items), shape.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        // Loaded and edited digits are joined and must all be 0: a list just built holds no access
        // of either sort.
        QCOMPARE(Access(items) + Access(items, true), QString(2 * items.GetSize(), QLatin1Char('0')));
        // Without names (an open archive's own rights): the same lines.
        VArchiviPermissionItems unnamed;
        QCOMPARE(unnamed.PopulateUnnamed(type, subType, linked), shape.isEmpty() ? 0 : 1);
        QCOMPARE(Shape(unnamed), Shape(items));
        for (const VArchiviPermissionItem &i : unnamed.GetItems())
            QVERIFY(i.m_strName.isEmpty());
    }

    void populateNamesTheLines()
    {
        VArchiviPermissionItems items;
        items.Populate(4, 0, 0);
        const VResourceLanguage &res = VArchiviResource();
        // The indices follow the shape of kind 4: 0 is its header, 1 to 3 are permissions 5, 1 and
        // 4, 4 is the header of component 20, and 5 to 7 are the component's lines. Permission 5
        // has string 15202 in the kind's own block but 15206 under a component.
        QCOMPARE(items[0].m_strName, QStringLiteral("Tipo 4"));
        QCOMPARE(items[1].m_strName, res.LoadString(15202)); // open
        QCOMPARE(items[3].m_strName, res.LoadString(15205)); // properties
        QCOMPARE(items[4].m_strName, VArchiviComponents::GetName(20));
        QCOMPARE(items[5].m_strName, res.LoadString(15206));
        QCOMPARE(items[7].m_strName, res.LoadString(15208));
    }

    void populateAll_data()
    {
        QTest::addColumn<int>("all");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("multi-archive kinds, 8 and folders") << 0 << QList<int>{0, 8, 250};
        QTest::newRow("every kind") << 1 << QList<int>{0, 1, 3, 4, 8, 250};
    }
    void populateAll()
    {
        QFETCH(int, all);
        QFETCH(QList<int>, types);
        VArchiviPermissionItems items;
        QCOMPARE(items.Populate(all), 1);
        QList<int> headers;
        for (const VArchiviPermissionItem &i : items.GetItems())
            if (i.IsHeader() && i.m_nComponent == 0)
                headers << i.m_nArchive;
        QCOMPARE(headers, types);
    }

    // The catalogue's folders and jobs (250) are no registered kind of
    // archive: their block is listed all the same, last, named as folders.
    void foldersWithoutAKindOfTheirOwn_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("shape");
        QTest::newRow("type list") << 0 << "250/0/0 250/0/2 250/0/5 250/0/1 250/0/3 250/0/4";
        QTest::newRow("sub-type list") << 1 << "250/0/0 250/0/5 250/0/1 250/0/3 250/0/4";
    }
    void foldersWithoutAKindOfTheirOwn()
    {
        QFETCH(int, subType);
        QFETCH(QString, shape);
        // The folder kind is removed for this case alone. The guard puts an equal one back even
        // when a failed check returns early, because the next data row and the later cases need
        // it.
        const auto folders = std::find_if(m_types.begin(), m_types.end(), [](const auto &t) { return t->GetType() == 250; });
        QVERIFY(folders != m_types.end());
        m_types.erase(folders);
        const auto restore = qScopeGuard([&] { m_types.push_back(std::make_unique<FakePermissionType>(250, QStringLiteral("dir"), 0)); });
        QVERIFY(!VArchiviCreate::Find(250));

        VArchiviPermissionItems items;
        QCOMPARE(items.Populate(250, subType, 0), 1);
        QCOMPARE(Shape(items), shape.split(QLatin1Char(' ')));
        QCOMPARE(items[0].m_strName, VArchiviResource().LoadString(16963));
        QVERIFY(!items[0].m_strName.isEmpty());
        VArchiviPermissionItems unnamed;
        QCOMPARE(unnamed.PopulateUnnamed(250, subType, 0), 1);
        QCOMPARE(Shape(unnamed), Shape(items));
        QVERIFY(unnamed[0].m_strName.isEmpty());

        // The whole lists end with the folders' block.
        for (const int all : {0, 1}) {
            VArchiviPermissionItems list;
            QCOMPARE(list.Populate(all), 1);
            // The folder block of a whole list has six lines, so its header is the sixth from the
            // end.
            QCOMPARE(list[list.GetSize() - 1].m_nArchive, 250);
            QCOMPARE(list[list.GetSize() - 6].m_nArchive, 250);
            QVERIFY(list[list.GetSize() - 6].IsHeader());
        }
    }

    void populateFromCatalogue()
    {
        // The row has to exist before the server connection is first asked, or that connection
        // would keep the answer "not in use" and the list would stay empty.
        m_db->AddRow(QStringLiteral("U zeta - 5 0 1"));
        VArchiviPermissionItems items;
        QCOMPARE(items.Populate(&m_db->Server(), 5, 0), 1); // "Misure", kind 4, as a sub-type list
        // Permission 3 among the first five lines shows the sub-type form, since the plain list of
        // kind 4 has no such line.
        QCOMPARE(Shape(items).mid(0, 5), (QStringList{"4/0/0", "4/0/5", "4/0/1", "4/0/3", "4/0/4"}));
        VArchiviPermissionItems none;
        QCOMPARE(none.Populate(&m_db->Server(), 77, 0), 0); // no such row
        if (!VTestEngine::IsServer())
            QCOMPARE(none.Populate(&m_db->File(), 5, 0), 0); // rights not in use (a file)
        QVERIFY(none.IsEmpty());
    }

    // Lines of kind 4: header, 5, 1, 4 | header 20, 5, 1, 4 | header 31, 5, 1, 4.
    void analize_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("headers"); // type, component 20, component 31

        QTest::newRow("all granted") << ".111.111.111" << "111";
        QTest::newRow("all denied") << ".222.222.222" << "222";
        // The first header stands for the whole kind: its own lines are granted, but the denied
        // components make it 0, while each component header still shows 2.
        QTest::newRow("own granted, components denied") << ".111.222.222" << "022";
        // One unset line in component 20 turns that header and the kind's header to 0. Component
        // 31 is judged by its own lines and keeps 1.
        QTest::newRow("one line unset") << ".111.110.111" << "001";
        QTest::newRow("mixed component") << ".111.121.111" << "001";
        QTest::newRow("nothing set") << ".000.000.000" << "000";
    }
    void analize()
    {
        QFETCH(QString, lines);
        QFETCH(QString, headers);
        VArchiviPermissionItems items;
        items.Populate(4, 0, 0);
        SetNewAccess(items, lines);
        items.Analize();
        const QString edited = Access(items, true);
        QCOMPARE(QString(edited[0]) + edited[4] + edited[8], headers);
    }

    void analizeComponentWithoutLines()
    {
        // Component 22 has a header and no lines. It must not pull the kind's header down, and it
        // comes out as 1 itself.
        VArchiviPermissionItems items;
        items.Add(VArchiviPermissionItem(QStringLiteral("T"), 7, 0, 0));
        items.Add(VArchiviPermissionItem(QStringLiteral("p"), 7, 0, 5, 0, 1));
        items.Add(VArchiviPermissionItem(QStringLiteral("c"), 7, 22, 0));
        items.Analize();
        QCOMPARE(Access(items, true), QStringLiteral("111"));
    }

    void hasInheritsPermission()
    {
        VArchiviPermissionItems items;
        items.Populate(0, 1, 0);
        QCOMPARE(items.HasInheritsPermission(), 1);
        for (int i = 1; i < items.GetSize(); ++i)
            items[i].m_nAccess = 2;
        QCOMPARE(items.HasInheritsPermission(), 0); // the header does not count
        // Populating the same list again brings back unset lines, so the answer returns to 1.
        items.Populate(1, 1, 0);
        QCOMPARE(items.HasInheritsPermission(), 1);
    }

    void isPermission()
    {
        VArchiviPermissionItems items;
        items.Populate(0, 1, 0);
        // Permission 5 is granted, 1 is denied and 3 stays unset. IsPermission gives 1 for the
        // grant alone, so a caller cannot tell a denied line from an unset or absent one.
        items.SetPermission(5, 0, 0, 1);
        items.SetPermission(1, 0, 0, 2);
        QCOMPARE(items.IsPermission(5, 0, 0), 1);
        QCOMPARE(items.IsPermission(1, 0, 0), 0); // denied
        QCOMPARE(items.IsPermission(3, 0, 0), 0); // unset
        QCOMPARE(items.IsPermission(2, 0, 0), 0); // not in a sub-type list
        QCOMPARE(items.IsPermission(5, 0, 4), 0); // another kind
        // GrantAll also overrides the deny set above.
        items.GrantAll();
        QCOMPARE(items.IsPermission(1, 0, 0), 1);
    }

    // The list of kind 0 as an open archive holds it: header, 5, 1, 3, 4.
    // Archive 3 lies in folder 2 in folder 1 and is owned by "Mario".
    void loadArchive_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("access");

        const QStringList none;
        QTest::newRow("nothing set") << none << "anna" << none << 3 << "00000";
        // Read against header, 5, 1, 3, 4, the result "01020" is a grant for permission 5 and a
        // deny for permission 3.
        QTest::newRow("own rows") << QStringList{"U anna 3 5 0 1", "U anna 3 3 0 2"} << "anna" << none << 3 << "01020";
        // The user's deny fills permission 5 first, so the group's grant for it comes too late.
        // The group's grant for permission 1 finds its line still unset and fills it, which gives
        // "02100".
        QTest::newRow("user over group") << QStringList{"U anna 3 5 0 2", "G staff 3 5 0 1", "G staff 3 1 0 1"} << "anna"
                                         << QStringList{"staff"} << 3 << "02100";
        QTest::newRow("group deny over group grant") << QStringList{"G staff 3 5 0 1", "G ospiti 3 5 0 2"} << "anna"
                                                     << QStringList{"staff", "ospiti"} << 3 << "02000";
        // Folder 2 has a right, so folder 1 is not read and permission 1 stays unset, although
        // folder 2 says nothing about it. The type rows are read in any case and fill permission
        // 4, which gives "01001".
        QTest::newRow("first level with a right decides")
            << QStringList{"U anna 2 5 0 1", "U anna 1 1 0 1", "U anna - 4 0 1"} << "anna" << none << 3 << "01001";
        // Permission 5 is already granted on the archive, so the type deny does not change it; the
        // group's type row fills permission 1.
        QTest::newRow("type rows fill the rest") << QStringList{"U anna 3 5 0 1", "U anna - 5 0 2", "G staff - 1 0 1"}
                                                 << "anna" << QStringList{"staff"} << 3 << "01100";
        QTest::newRow("type rows of another kind") << QStringList{"U anna - 5 0 1 4"} << "anna" << none << 3 << "00000";
        // An administrator gets 1 on each line, the header included, in spite of the deny row. The
        // owner in the next row gets the same.
        QTest::newRow("administrator") << QStringList{"U anna 3 5 0 2"} << "anna" << QStringList{"db_accessadmin"} << 3 << "11111";
        QTest::newRow("owner") << QStringList{"U mario 3 5 0 2"} << "mario" << none << 3 << "11111";
        // Id 0 loads nothing, not even type rows. This differs from VArchiviPermission, which does
        // answer id 0 from them.
        QTest::newRow("no archive") << QStringList{"U anna - 5 0 1"} << "anna" << none << 0 << "00000";
        // Archive 4 is its own parent, so the walk has to end by itself before the type row can
        // fill permission 5.
        QTest::newRow("parents in a loop") << QStringList{"U anna - 5 0 1"} << "anna" << none << 4 << "01000";
    }
    void loadArchive()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, user);
        QFETCH(QStringList, groups);
        QFETCH(int, id);
        QFETCH(QString, access);

        m_db->AddRow(QStringLiteral("U zeta - 5 0 1"));
        m_db->AddRows(rows);
        m_db->Users().SetUser(user, groups);
        VArchiviPermissionItems items;
        // LoadArchive fills lines that exist, so the list is built first, in the sub-type form
        // with five lines.
        items.Populate(0, 1, 0);
        items.LoadArchive(&m_db->Server(), id, 0);
        QCOMPARE(Access(items), access);
        // What the open archive answers agrees with the single test where
        // both read the same level.
        if (rows.isEmpty() || access == QLatin1String("11111"))
            QCOMPARE(items.IsPermission(5, 0, 0), VArchiviPermission(&m_db->Server(), 0, 5, id, 0));
    }

    void loadArchiveNotInUse()
    {
        m_db->AddRow(QStringLiteral("U anna 3 5 0 1"));
        m_db->Users().SetUser(QStringLiteral("anna"), {});
        VArchiviPermissionItems items;
        items.Populate(0, 1, 0);
        if (!VTestEngine::IsServer()) { // a file
            items.LoadArchive(&m_db->File(), 3, 0);
            QCOMPARE(Access(items), QStringLiteral("00000"));
        }
        // A null database is accepted and leaves the lines unset.
        items.LoadArchive(nullptr, 3, 0);
        QCOMPARE(Access(items), QStringLiteral("00000"));
    }

    void loadArchiveSwallowsDatabaseErrors()
    {
        m_db->AddRow(QStringLiteral("U anna 3 5 0 1"));
        m_db->Users().SetUser(QStringLiteral("anna"), {});
        VArchiviPermissionItems items;
        items.Populate(0, 1, 0);
        // Asked before the table is renamed, so that the connection keeps the answer "in use" and
        // the error arises in the load itself.
        QVERIFY(VArchiviIsPermissionInUse(&m_db->Server()));
        m_db->Server().Execute(QStringLiteral("ALTER TABLE DatabasePermission RENAME TO Gone"));
        items.LoadArchive(&m_db->Server(), 3, 0); // the archive opens without rights
        QCOMPARE(Access(items), QStringLiteral("00000"));
        // On the same broken table the single test does throw, so a caller of VArchiviPermission
        // has to expect a VException.
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviPermission(&m_db->Server(), 0, 5, 3, 0));
        m_db->Server().Execute(QStringLiteral("ALTER TABLE Gone RENAME TO DatabasePermission"));
    }

    void saveWritesChangedLines()
    {
        VdbDatabase &db = m_db->Server();
        VArchiviPermissionItems items;
        items.Populate(4, 0, 0);
        // After the header, permission 5 is granted, 1 denied and 4 left unset; component 20 is
        // granted throughout and component 31 left unset. That makes five rows, as an unset line
        // that was not stored before adds none.
        SetNewAccess(items, "1120.111.000"); // the headers' values are never written
        items.Save(db, QStringLiteral("O'Brien"), true, 3);
        // Archive id 0 is stored as a NULL IdArchivio, which makes the rows a right on the kind
        // and not on one archive.
        items.Save(db, QStringLiteral("staff"), false, 0);

        const auto rows = [&db](const QString &where) {
            QStringList out;
            QSqlQuery q = db.Query(QStringLiteral("SELECT Archive, Component, Permission, Access FROM DatabasePermission "
                                                  "WHERE %1 ORDER BY Component, Permission")
                                       .arg(where));
            while (q.next())
                out << QStringLiteral("%1/%2/%3=%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                           .arg(q.value(3).toInt());
            return out;
        };
        // The query sorts by component and permission, so 1 comes before 5 here, unlike in the
        // list.
        const QStringList written{"4/0/1=2", "4/0/5=1", "4/20/1=1", "4/20/4=1", "4/20/5=1"};
        QCOMPARE(rows(QStringLiteral("UserName='O''Brien' AND IsUser=1 AND IdArchivio=3")), written);
        QCOMPARE(rows(QStringLiteral("UserName='staff' AND IsUser=0 AND IdArchivio IS NULL")), written);

        // Read back, edited and saved again: changes update, unset lines delete.
        VArchiviPermissionItems again;
        again.Populate(4, 0, 0);
        again.LoadUser(db, QStringLiteral("O'Brien"), 3);
        // The first digit is 0 although the header's edited value was 1 before saving, which shows
        // that headers are not stored.
        QCOMPARE(Access(again), QStringLiteral("012001110000"));
        // Permission 5 goes from 1 to unset and loses its row, permission 1 goes from 2 to 1 and
        // is updated, and permission 4 goes from unset to 2 and gets a new row.
        SetNewAccess(again, ".012");
        again.Save(db, QStringLiteral("O'Brien"), true, 3);
        QCOMPARE(rows(QStringLiteral("UserName='O''Brien' AND IdArchivio=3")),
                 (QStringList{"4/0/1=1", "4/0/4=2", "4/20/1=1", "4/20/4=1", "4/20/5=1"}));

        // Nothing changed: nothing written.
        const int before = rows(QStringLiteral("1=1")).size();
        VArchiviPermissionItems granted;
        granted.Populate(4, 0, 0);
        // GrantAll leaves no difference between loaded and edited access, so saving such a list
        // stores no right for anna.
        granted.GrantAll();
        granted.Save(db, QStringLiteral("anna"), true, 3);
        QCOMPARE(rows(QStringLiteral("1=1")).size(), before);
    }

    void loadFillsOnlyUnsetLines()
    {
        // The first row has a NULL component and must still fill the line of component 0.
        m_db->AddRows({"U anna 3 5 - 2", "G staff 3 5 0 1", "G staff 3 1 0 1", "G ospiti 3 1 0 2", "G staff 2 4 0 1"});
        VArchiviPermissionItems items;
        items.Populate(0, 1, 0);
        // The user is loaded before the group, and that order gives her deny on permission 5
        // precedence over the group's grant. The capitals test a match without regard to case.
        items.LoadUser(m_db->Server(), QStringLiteral("ANNA"), 3);
        items.LoadGroup(m_db->Server(), QStringLiteral("staff"), 3);
        QCOMPARE(Access(items), QStringLiteral("02100"));
        items.LoadGroup(m_db->Server(), QStringLiteral("ospiti"), 3); // line 1 is set already
        // Loading a further level adds permission 4, the last line, and leaves the earlier ones
        // alone.
        items.LoadGroup(m_db->Server(), QStringLiteral("staff"), 2);
        QCOMPARE(Access(items), QStringLiteral("02101"));
        // The loads set the edited access along with the loaded one, so an untouched list has
        // nothing to save. The header is left out of the comparison.
        QCOMPARE(Access(items, true).mid(1), QStringLiteral("2101"));
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviPermissionItems)
#include "tst_VArchiviPermissionItems.moc"
