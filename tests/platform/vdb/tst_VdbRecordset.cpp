/*
 * Tests the recordset that keeps a table of tree rows in memory, by comparing it again and again
 * with the database behind it. Before a test runs, a fresh database is made from one schema; the
 * test opens a recordset class that logs its hook calls, changes rows through it and lets two
 * compare functions look for a difference. One reads the file through a second connection, so
 * changes have to be committed first; the other checks column values and types against a plain
 * query. Both return an empty string when all agrees and otherwise describe the first difference.
 */
#include "vtest.h"
#include "VdbTestUtil.h"

#include "VdbArchiveDef.h"
#include "VdbBoolColumn.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbRecordsetBase.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VProgressHeadless.h"
#include "VdbRecordsetForEach.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"
#include "VdbListRecordset.h"
#include "VdbTableMaps.h"

#include <QSqlQuery>
#include <QtTest>
#include <map>

namespace {

// IdParent refers back to Id of the same table and may be null, since a top-level row has no
// parent to point to. The width of Codice, 25, is repeated in NodoTable::m_code, and the two have
// to agree for the length tests. The row with the null name ends the list.
const VdbFieldDef kNodoFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger, 0, vdbFieldNullable, "Nodo", "Id", 1, 0},
    {"IdArchivio", adInteger},
    {"InsOrder", adInteger},
    {"Codice", adVarWChar, 25},
    {"Testo", adLongVarBinary},
    {"Valore", adDouble},
    {"Attivo", adBoolean},
    {"Data", adDate},
    {nullptr},
};
const VdbIndexDef kNodoIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent"}, {"InsOrder"}}},
    {0, nullptr},
};
// Rows here point at a node through IdNodo; one such row is enough to block the deletion of that
// node and of a subtree that contains it.
const VdbFieldDef kUsoFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdNodo", adInteger},
    {nullptr},
};

struct NodoItem {
    QString code;
};

// The recordset under test. Next to its columns it keeps a log of its hooks in deleted, progress
// and copiedFrom, which the tests compare with the order and the arguments they expect.
class NodoTable : public VdbTreeRecordset<NodoItem>, public VdbRecordsetDeleteCheck {
public:
    explicit NodoTable(VdbDatabase *db)
        : VdbTreeRecordset<NodoItem>(db)
    {
        AddColumnId(m_id, "Id");
        AddColumnIdParent(m_parent, "IdParent");
        AddColumnIdArchive(m_archive, "IdArchivio");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_text, "Testo");
        AddColumn(m_value, "Valore");
        AddColumn(m_active, "Attivo");
        AddColumn(m_date, "Data");
        SetOpenTable(QStringLiteral("Nodo"));
        DefineRecycled(QStringLiteral("RecycledNodo"), 101);
        // Registers the reference to check before a deletion: a row of Uso whose IdNodo is the id
        // of a row about to go makes the deletion fail.
        AddDelete("IdNodo", "Uso");
        m_value.SetDefaultValue(1.5);
    }
    QString GetMessageName() const override { return QStringLiteral("il nodo / the node"); }
    // The cast relies on being called with a NodoTable, and the bookmark has to belong to a row
    // with an item, since the result of Get is used without a test. The code returned here is the
    // detail that turns up in the refusal message, such as R4.0.5.
    QString GetMessageDetail(VdbRecordset &rs, VdbBookmark bm) const override
    {
        return static_cast<const NodoTable &>(rs).Get(bm)->code;
    }
    void OnItemGetData(Item_t *item) override
    {
        // Copies from the column, which therefore has to stand on the item's row at this moment.
        // Afterwards the code can be read from the item without moving the recordset.
        item->code = m_code.GetValue();
        ++itemLoads;
    }
    int OnDelete(Item_t *item, VProgress *p) override
    {
        // Logged before the base class does its part, so the list shows the order in which the
        // hook is called. The progress pointer is kept to compare its address and is not owned.
        deleted << item->code;
        progress = p;
        return VdbTreeRecordset<NodoItem>::OnDelete(item, p);
    }

    // Appends a row below parent, 0 being the top level, and returns its id. The binary text gets
    // a zero byte after the code; QByteArrayLiteral takes its length from the literal, so the tail
    // keeps its 6 bytes, where a plain C string would end at once. Valore is not set here and
    // keeps the default.
    long Add(long parent, const QString &code)
    {
        AddNewLast(parent);
        m_code.SetValue(code);
        m_text.SetValue(code.toUtf8() + QByteArrayLiteral("\x00\x01 rtf"));
        m_active.SetValue(true);
        m_date.SetValue(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
        return Update();
    }

    VdbLongColumn m_id, m_parent, m_archive, m_order;
    VdbTextColumn m_code{25};
    VdbLongBinaryColumn m_text;
    VdbDoubleColumn m_value;
    VdbBoolColumn m_active;
    VdbDateColumn m_date;
    int itemLoads = 0;
    QStringList deleted;
    VProgress *progress = nullptr;
    QStringList copiedFrom;

protected:
    long OnCopy(VdbRecordset &source, Item_t *item, VdbTableMaps *maps) override
    {
        // The item is the source's, not the target's. A missing one is logged as a question mark,
        // which tells that case apart from a row with an empty code.
        copiedFrom << (item ? item->code : QStringLiteral("?"));
        return VdbTreeRecordset<NodoItem>::OnCopy(source, item, maps);
    }
};

struct Schema {
    VdbArchiveDef def{"Nodi", 1};
    VdbArchiveDef recycled{"rRecycledNodo", 1};
    Schema()
    {
        def.AddTable("Nodo", kNodoFields, kNodoIndexes);
        def.AddTable("Uso", kUsoFields, vdbtest::kKeyOnly);
        recycled.AddTable("RecycledNodo", vdbtest::kRecycledFields, vdbtest::kKeyOnly);
        // As a sub definition the recycle table is made by the same CheckSchema call, so
        // createFile passes just one definition.
        def.AddSubDef(&recycled);
    }
};

// Compares the tree in memory with the rows of the file, read through a
// connection of its own: same ids, same parents, siblings in InsOrder order.
QString mismatch(const QString &path, NodoTable &rs)
{
    VdbDatabase other;
    other.Open(path);
    VdbRecordsetBase q(&other);
    // IFNULL turns the missing parent of a top-level row into 0, which then serves as the key of
    // the top level in children. Because the rows arrive sorted by InsOrder within a parent,
    // appending them gives each list its final order.
    q.Open(QStringLiteral("SELECT [Id], IFNULL([IdParent],0), [Codice] FROM [Nodo] ORDER BY [IdParent],[InsOrder],[Id]"));
    std::map<long, QList<long>> children;
    int count = 0;
    for (; !q.IsEOF(); q.MoveNext(), ++count) {
        long id = 0, parent = 0;
        QString code;
        q.GetFieldValue(0, id);
        q.GetFieldValue(1, parent);
        q.GetFieldValue(2, code);
        auto *item = rs.Get(id);
        if (!item)
            return QStringLiteral("row %1 not in memory").arg(id);
        if (item->code != code)
            return QStringLiteral("row %1 code %2 vs %3").arg(id).arg(item->code, code);
        children[parent] << id;
    }
    // Each file row was found in memory above, so equal counts also rule out extra rows in memory.
    if (count != rs.GetCount())
        return QStringLiteral("count %1 in file, %2 in memory").arg(count).arg(rs.GetCount());
    for (VdbRecordsetForEach it(rs); it.next();) {
        QList<long> mem;
        for (VdbBookmark c = rs.GetFirstChild(it.bookmark); !c.IsNull(); c = rs.VdbRecordset::GetNext(c))
            mem << rs.GetId(c);
        // For a leaf the map creates an empty list on the spot, which equals the empty list
        // gathered from memory.
        if (mem != children[it.id])
            return QStringLiteral("children of %1 differ").arg(it.id);
    }
    // The walk above compares the children of rows, and the top level belongs to no row. It is
    // therefore compared apart, this time along the item links instead of bookmarks.
    QList<long> roots;
    for (auto *i = rs.GetFirst(); i; i = i->GetNext())
        roots << i->GetId();
    if (roots != children[0])
        return QStringLiteral("top-level rows differ");
    return {};
}

// Compares every loaded row with the table read by the query classes:
// same rows, each bound column's value, same parent. Just after a load
// (`loaded`) also each value's type (a row written since holds the values
// as they were written) and each row's children in the engine's order.
QString storedMismatch(VdbDatabase &db, NodoTable &rs, bool loaded)
{
    // The position in this list is also the column number in the SELECT below, so both have to
    // change together. m_text is in neither.
    const QList<const VdbColumn *> columns{&rs.m_id, &rs.m_parent, &rs.m_archive, &rs.m_order,
                                           &rs.m_code, &rs.m_value, &rs.m_active, &rs.m_date};
    QSqlQuery q = db.Query(QStringLiteral("SELECT [Id],[IdParent],[IdArchivio],[InsOrder],[Codice],[Valore],[Attivo],[Data] "
                                          "FROM [Nodo] ORDER BY [InsOrder],[Id]"));
    std::map<long, QList<long>> children;
    int count = 0;
    while (q.next()) {
        ++count;
        const long id = long(q.value(0).toLongLong());
        const VdbBookmark bm = rs.GetBookmark(id);
        if (bm.IsNull())
            return QStringLiteral("row %1 not in memory").arg(id);
        for (int c = 0; c < columns.size(); ++c) {
            // A null field is turned into an invalid variant, because the null variant a driver
            // returns can still carry a type and would then fail the type test.
            const QVariant expected = q.isNull(c) ? QVariant() : q.value(c);
            QVariant held;
            rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(*columns.at(c)), held);
            if ((loaded && held.typeId() != expected.typeId()) || held != expected)
                return QStringLiteral("row %1 column %2: %3 %4 vs %5 %6")
                    .arg(id)
                    .arg(c)
                    .arg(held.typeName(), held.toString(), expected.typeName(), expected.toString());
        }
        // For a top-level row GetId of its parent has to come out as 0, the value used here for a
        // null IdParent.
        const long parent = q.isNull(1) ? 0 : long(q.value(1).toLongLong());
        if (rs.GetId(rs.GetParent(bm)) != parent)
            return QStringLiteral("row %1 under %2, not %3").arg(id).arg(rs.GetId(rs.GetParent(bm))).arg(parent);
        children[parent] << id;
    }
    if (count != rs.GetCount())
        return QStringLiteral("count %1 stored, %2 in memory").arg(count).arg(rs.GetCount());
    if (!loaded)
        return {};
    // Just the parents that have rows in the table are visited. A row hanging under a wrong parent
    // in memory was already reported by the parent test above.
    for (const auto &[parent, ids] : children) {
        QList<long> mem;
        for (VdbBookmark c = rs.GetFirstChild(rs.GetBookmark(parent)); !c.IsNull(); c = rs.VdbRecordset::GetNext(c))
            mem << rs.GetId(c);
        if (mem != ids)
            return QStringLiteral("children of %1 differ").arg(parent);
    }
    return {};
}

} // namespace

// QtTest calls init before each test function and before each of its data rows, so no test sees
// the rows of another.
class tst_VdbRecordset : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Schema> m_schema;

    void createFile()
    {
        // The time in milliseconds keeps the names of successive databases apart. The connection
        // made here closes at the end of the function, and the tests open the path again.
        m_path = VTestEngine::NewDatabase(m_dir, QStringLiteral("tree-%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
        VdbDatabase db;
        db.Create(m_path);
        QCOMPARE(db.CheckSchema(&m_schema->def), 0);
    }

private slots:
    void init()
    {
        m_schema = std::make_unique<Schema>();
        createFile();
    }

    void treeBuildMoveDeleteRestore()
    {
        VdbDatabase db;
        db.Open(m_path);
        NodoTable rs(&db);
        rs.Open(7);
        QVERIFY(rs.GetFirst() == nullptr);
        QVERIFY(rs.Get(0) == nullptr);

        // 10 roots, each with 5 children, each with 6 grandchildren: 360 rows.
        QList<long> roots, mids;
        // One transaction spans the 360 insertions. It has to be committed before mismatch runs,
        // whose second connection would not see open changes.
        db.BeginTrans();
        for (int r = 0; r < 10; ++r) {
            roots << rs.Add(0, QStringLiteral("R%1").arg(r));
            for (int m = 0; m < 5; ++m) {
                // mids runs on across the roots, five entries per root, so R3.0 is mids[15], R3.2
                // is mids[17] and R4.0 is mids[20]. The indexes used further down depend on this.
                mids << rs.Add(roots.last(), QStringLiteral("R%1.%2").arg(r).arg(m));
                for (int l = 0; l < 6; ++l)
                    rs.Add(mids.last(), QStringLiteral("R%1.%2.%3").arg(r).arg(m).arg(l));
            }
        }
        db.CommitTrans();
        QCOMPARE(rs.GetCount(), 360);
        QCOMPARE(mismatch(m_path, rs), QString());
        auto *r3 = rs.Get(roots[3]);
        QCOMPARE(r3->code, QStringLiteral("R3"));
        QCOMPARE(r3->CountAllChildren(), 35);
        QCOMPARE(r3->GetFirstChildren()->code, QStringLiteral("R3.0"));
        QCOMPARE(r3->GetLastChildren()->code, QStringLiteral("R3.4"));
        QCOMPARE(r3->GetFirstChildren()->GetFirstChildren()->GetNext()->code, QStringLiteral("R3.0.1"));
        // Levels count from 0 at the top, so a grandchild is at 2. The path runs from the
        // top-level row down to the row itself.
        QCOMPARE(rs.GetLevel(r3->GetFirstChildren()->GetLastChildren()->GetBookmark()), 2);
        QCOMPARE(rs.GetPath(r3->GetFirstChildren()->GetBookmark()), (QList<long>{roots[3], mids[15]}));
        QCOMPARE(rs.GetLast()->code, QStringLiteral("R9"));
        QVERIFY(r3->GetParent() == nullptr);

        // Insert at a place: before R3.2 and after R3.2.
        rs.AddNewAt(mids[17]);
        rs.m_code.SetValue(QStringLiteral("at"));
        const long at = rs.Update();
        rs.AddNewAfter(mids[17]);
        rs.m_code.SetValue(vdbtest::hostile().left(25)); // as long as the column takes
        const long after = rs.Update();
        QCOMPARE(rs.Get(mids[17])->GetPrev()->GetId(), at);
        QCOMPARE(rs.Get(mids[17])->GetNext()->GetId(), after);
        QCOMPARE(rs.Get(after)->code, vdbtest::hostile().left(25));
        QCOMPARE(rs.m_value.GetValue(), 1.5); // default of a new row
        QCOMPARE(mismatch(m_path, rs), QString());

        // Moves: a subtree to another root, to the top, and refused moves.
        QCOMPARE(rs.ReParent(mids[15], 0, roots[8]), 1);
        // The arguments of ReParent are the row, the sibling to follow and the new parent; 0 for
        // the sibling puts the row first, 0 for the parent means the top level. R3.0 is therefore
        // now the first child of R8.
        QCOMPARE(rs.Get(roots[8])->GetFirstChildren()->GetId(), mids[15]);
        QCOMPARE(rs.ReParent(mids[16], roots[0], 0), 1);
        QCOMPARE(rs.Get(roots[0])->GetNext()->GetId(), mids[16]);
        QCOMPARE(rs.GetLevel(rs.GetBookmark(rs.Get(mids[16])->GetFirstChildren()->GetId())), 1);
        QCOMPARE(rs.ReParent(roots[8], 0, mids[15]), 0);       // below its own child
        QCOMPARE(rs.ReParent(roots[8], 0, roots[8]), 0);       // below itself
        QCOMPARE(rs.ReParent(roots[8], mids[0], roots[2]), 0); // "after" is not a child of the parent
        QCOMPARE(mismatch(m_path, rs), QString());

        // Order: a custom order column value set behind the recordset's back is mended.
        db.Execute(QStringLiteral("UPDATE [Nodo] SET [InsOrder]=99 WHERE [IdParent]=?"), {roots[4]});
        // Renumbers the children of R4, then, with a null item, the top level. The five children
        // of R4 held 99 each; their highest number is 5 afterwards.
        rs.Order(rs.Get(roots[4]));
        rs.Order(nullptr);
        QCOMPARE(mismatch(m_path, rs), QString());
        long maxOrder = 0;
        db.Lookup(maxOrder, QStringLiteral("MAX([InsOrder])"), QStringLiteral("[Nodo]"), QStringLiteral("[IdParent]=?"), {roots[4]});
        QCOMPARE(maxOrder, 5L);

        // A used row refuses the deletion of its whole subtree; nothing goes.
        const long usedLeaf = rs.Get(mids[20])->GetLastChildren()->GetId();
        db.Execute(QStringLiteral("INSERT INTO [Uso] ([IdNodo]) VALUES (?)"), {usedLeaf});
        rs.MoveItem(rs.Get(roots[4]));
        // Written as try and catch because the text of the exception is examined: it has to hold
        // the code of the used row and the name from GetMessageName.
        try {
            rs.Delete();
            QFAIL("the deletion should be refused");
        } catch (const VdbDeleteCheckException &e) {
            QVERIFY(e.message().contains(QStringLiteral("R4.0.5")));
            QVERIFY(e.message().contains(QStringLiteral("il nodo")));
        }
        // 360 rows from the build and the two inserted around R3.2.
        QCOMPARE(rs.GetCount(), 362);
        QCOMPARE(mismatch(m_path, rs), QString());

        // Deleting another subtree puts it into the recycle store.
        rs.deleted.clear();
        QCOMPARE(rs.Delete(roots[5]), 1);
        // R5 with its 5 children and 30 grandchildren. Delete itself returns 1, not this number.
        QCOMPARE(rs.deleted.size(), 36);
        QCOMPARE(rs.deleted.last(), QStringLiteral("R5")); // children before their parent
        QCOMPARE(rs.GetCount(), 326);
        QVERIFY(rs.Get(roots[5]) == nullptr);
        QCOMPARE(mismatch(m_path, rs), QString());
        const QList<VdbRecycledRow> bin = rs.GetRecycledRows();
        // The 36 deleted rows make one entry, under the name of the topmost and with the archive
        // number given to Open.
        QCOMPARE(bin.size(), 1);
        QCOMPARE(bin[0].name, QStringLiteral("R5"));
        QCOMPARE(bin[0].archive, 7L);

        // Restored after R2 with the same ids, subtree and texts.
        const long back = rs.RecycledRestore(bin[0].id, 0, roots[2], 0);
        QCOMPARE(back, roots[5]);
        QCOMPARE(rs.GetCount(), 362);
        QCOMPARE(rs.Get(roots[2])->GetNext()->GetId(), roots[5]);
        QCOMPARE(rs.Get(roots[5])->CountAllChildren(), 35);
        QVERIFY(rs.GetRecycledRows().isEmpty());
        QCOMPARE(mismatch(m_path, rs), QString());
        // Columns hold the values of the current row, so the recordset has to move to R5.0.0
        // before its long text, date and flag can be read.
        rs.Move(rs.Get(roots[5])->GetFirstChildren()->GetFirstChildren()->GetId());
        QCOMPARE(rs.m_text.GetValue(), QByteArray("R5.0.0") + QByteArrayLiteral("\x00\x01 rtf"));
        QCOMPARE(rs.m_date.GetValue(), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
        QVERIFY(rs.m_active.GetValue());

        // Everything again from the file alone.
        NodoTable fresh(&db);
        fresh.Open(7);
        QCOMPARE(fresh.GetCount(), 362);
        QCOMPARE(mismatch(m_path, fresh), QString());
    }

    // A text longer than its column, or one that is no well-formed UTF-16,
    // is refused with the field and the limit named; nothing is cut.
    void textsThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("fits exactly") << QString(25, QLatin1Char('a')) << true;
        // 23 letters and the 2 units of the pair make 25, just the limit. Two rows further down 24
        // and 2 make 26, and a cut at 25 would split the pair.
        QTest::newRow("pair at the end") << QString(23, QLatin1Char('a')) + face << true;
        QTest::newRow("one over") << QString(26, QLatin1Char('a')) << false;
        QTest::newRow("pair across the limit") << QString(24, QLatin1Char('a')) + face << false;
        QTest::newRow("lone high surrogate") << QStringLiteral("ab") + QChar(0xD83D) << false;
        QTest::newRow("lone low surrogate") << QChar(0xDE00) + QStringLiteral("ab") << false;
        QTest::newRow("swapped pair") << QString(face.at(1)) + face.at(0) << false;
        QTest::newRow("null character") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
    }
    void textsThatDoNotFitAreRefused()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        VdbDatabase db;
        db.Open(m_path);
        NodoTable rs(&db);
        rs.Open(7);
        rs.AddNewLast(0);
        try {
            // The refusal has to come here, while the new row is still pending, and not as late as
            // Update.
            rs.m_code.SetValue(value);
            QVERIFY2(accepted, "the text was taken");
        } catch (const VdbException &e) {
            QVERIFY2(!accepted, qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("Codice")), qPrintable(e.message()));
            // The limit is looked for when length is the reason for the refusal; a broken or null
            // character is refused for another reason.
            if (value.isValidUtf16() && !value.contains(QChar(0)))
                QVERIFY2(e.message().contains(QStringLiteral("25")), qPrintable(e.message()));
            rs.CancelUpdate();
            QCOMPARE(rs.GetCount(), 0);
            // Nor does a bound value carry a broken character into the file.
            if (!value.isValidUtf16() || value.contains(QChar(0)))
                QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("INSERT INTO [Nodo] ([Codice]) VALUES (?)"), {value}));
            return;
        }
        const long id = rs.Update();
        QString stored;
        // Read from the table by a query, so that the column's own buffer cannot answer for the
        // file.
        QVERIFY(db.Lookup(stored, QStringLiteral("[Codice]"), QStringLiteral("[Nodo]"), QStringLiteral("[Id]=?"), {qlonglong(id)}));
        QCOMPARE(stored, value);
    }

    void analizeSelectMarksAncestors()
    {
        VdbDatabase db;
        db.Open(m_path);
        NodoTable rs(&db);
        rs.Open(0);
        const long a = rs.Add(0, QStringLiteral("a"));
        const long b = rs.Add(a, QStringLiteral("b"));
        const long c = rs.Add(b, QStringLiteral("c"));
        const long d = rs.Add(c, QStringLiteral("d"));
        const long e = rs.Add(a, QStringLiteral("e"));
        const long f = rs.Add(0, QStringLiteral("f"));
        // The tree is a(b(c(d)) e) f, and c is the one row about to be selected.
        QVERIFY(!rs.HaveSelected());
        rs.SetSelected(rs.GetBookmark(c));
        QVERIFY(rs.HaveSelected());
        // The search goes further than one level, c being two below a. A row's own mark does not
        // count, hence the false for c itself.
        QVERIFY(rs.HaveChildrenSelected(rs.Get(a)));
        QVERIFY(!rs.HaveChildrenSelected(rs.Get(c)));
        // With 1 the ancestors of c, which are b and a, are marked too. With 3 further down, d
        // below c joins them while e stays out. That makes the 4 rows a, b, c and d that the walk
        // over selected rows visits.
        rs.AnalizeSelect(1);
        for (long id : {a, b, c})
            QVERIFY2(rs.IsSelected(rs.GetBookmark(id)), qPrintable(QString::number(id)));
        for (long id : {d, e, f})
            QVERIFY(!rs.IsSelected(rs.GetBookmark(id)));
        rs.AnalizeSelect(3);
        QVERIFY(rs.IsSelected(rs.GetBookmark(d)));
        QVERIFY(!rs.IsSelected(rs.GetBookmark(e)));
        int visited = 0;
        for (VdbRecordsetForEach it(rs, 1); it.next();)
            ++visited;
        QCOMPARE(visited, 4);
        rs.ResetSelect();
        QVERIFY(!rs.HaveSelected());
    }

    // Each step of a walk finds the next row directly. Searching the siblings
    // at every step made this walk take about ten seconds; it takes
    // milliseconds, so the bound is far from both.
    // A loaded row holds, for every kind of column, the value, type and
    // null that the general query classes read from the same row; with an
    // open statement of the caller's own too, whose names may differ in case
    // and whose computed column is found by its place.
    void rowsHoldWhatTheQueryClassesRead_data()
    {
        QTest::addColumn<bool>("ownStatement");
        QTest::newRow("table") << false;
        QTest::newRow("own statement") << true;
    }
    void rowsHoldWhatTheQueryClassesRead()
    {
        QFETCH(bool, ownStatement);
        VdbDatabase db;
        db.Open(m_path);
        {
            NodoTable rs(&db);
            rs.Open(0);
            const long a = rs.Add(0, QStringLiteral("alfa"));
            rs.Add(a, QStringLiteral("perché ☃ 𝄞 ünïcode"));
            rs.Move(a);
            rs.Edit();
            rs.m_value.SetValue(0.1);
            rs.Update();
        }
        // Nulls where the columns allow them; a number beyond 32 bits.
        db.Execute(QStringLiteral("INSERT INTO [Nodo] ([IdArchivio],[InsOrder],[Codice],[Valore],[Attivo]) VALUES (0,?,?,?,0)"),
                   {qlonglong(1) << 40, QStringLiteral("C'è"), -2.5});
        // The same expression goes into the load and into the comparing query below, so whatever
        // UPPER does to accented letters happens on both sides.
        const QString code = ownStatement ? QStringLiteral("UPPER([Codice]) AS [X]") : QStringLiteral("[Codice]");
        NodoTable rs(&db);
        if (ownStatement)
            rs.SetOpenSQL(QStringLiteral("SELECT [id],[IdParent],[idarchivio],[InsOrder],%1,[Valore],[ATTIVO],[Data] FROM [Nodo] "
                                         "ORDER BY [InsOrder],[Id]")
                                  .arg(code));
        rs.Open(0);
        QCOMPARE(rs.GetCount(), 3);
        const QList<const VdbColumn *> columns{&rs.m_id, &rs.m_parent, &rs.m_archive, &rs.m_order,
                                               &rs.m_code, &rs.m_value, &rs.m_active, &rs.m_date};
        int nulls = 0;
        for (VdbRecordsetForEach it(rs); it.next();) {
            QSqlQuery q = db.Query(QStringLiteral("SELECT [Id],[IdParent],[IdArchivio],[InsOrder],%1,[Valore],[Attivo],[Data] "
                                                  "FROM [Nodo] WHERE [Id]=?")
                                           .arg(code),
                                   {qlonglong(it.id)});
            QVERIFY(q.next());
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant expected = q.isNull(c) ? QVariant() : q.value(c);
                nulls += expected.isNull() ? 1 : 0;
                QVariant loaded;
                rs.GetFieldBufferedValue(it.bookmark, rs.SetFieldBuffered(*columns.at(c)), loaded);
                // Types are compared on their own, because QVariant can find numbers of different
                // types equal when their values match.
                QVERIFY2(loaded.typeId() == expected.typeId(),
                         qPrintable(QStringLiteral("row %1 column %2: %3 vs %4").arg(it.id).arg(c).arg(loaded.typeName(), expected.typeName())));
                QCOMPARE(loaded, expected);
            }
        }
        // Without this count the test could pass with no null compared at all.
        QVERIFY(nulls >= 3); // top-level parents and the inserted row's date
    }

    // A load gives back every row as the query classes read it and each
    // row's children in the engine's "ORDER BY order, id": whether the rows
    // are put in order in memory or, for orders only the engine compares,
    // by the engine; in small blocks or large ones; on a first load and on
    // one that reuses the memory of the last. Rows added, changed and
    // deleted after the load keep their values and links.
    void loadGivesBackValuesAndOrder_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("change"); // run on the rows before the load
        QTest::addColumn<QVariant>("value"); // its "?", if any
        QTest::addColumn<bool>("fileOnly");  // the server's column types refuse it
        QTest::newRow("few rows") << 40 << QString() << QVariant() << false;
        QTest::newRow("large load") << 12000 << QString() << QVariant() << false;
        QTest::newRow("rows without order") << 60 << QStringLiteral("UPDATE [Nodo] SET [InsOrder]=NULL WHERE [Id] % 7 = 0")
                                            << QVariant() << false;
        // Row 3 gets the order 2 that row 4 already has, so the ids decide and 3 comes before 4.
        QTest::newRow("equal orders") << 60 << QStringLiteral("UPDATE [Nodo] SET [InsOrder]=? WHERE [Id] % 3 = 0") << QVariant(2)
                                      << false;
        // Rows 16 and 20, both under row 3, stood at 5 and 1. Taken from 2 to the power of 40
        // those orders turn round, so 16 now comes before 20, and both come after their siblings.
        QTest::newRow("order beyond 32 bits") << 60 << QStringLiteral("UPDATE [Nodo] SET [InsOrder]=? - [InsOrder] WHERE [Id] % 4 = 0")
                                              << QVariant(qlonglong(1) << 40) << false;
        QTest::newRow("order not an integer") << 60 << QStringLiteral("UPDATE [Nodo] SET [InsOrder]=[InsOrder]+? WHERE [Id] % 5 = 0")
                                              << QVariant(0.5) << true;
        // SQLite sorts texts after numbers, so row 4 goes from second place at the top level to
        // the last.
        QTest::newRow("order as text") << 60 << QStringLiteral("UPDATE [Nodo] SET [InsOrder]=? WHERE [Id] = 4") << QVariant(QStringLiteral("x"))
                                       << true;
        QTest::newRow("empty texts") << 60 << QStringLiteral("UPDATE [Nodo] SET [Codice]=? WHERE [Id] % 3 = 0") << QVariant(QString(""))
                                     << false;
        // Execute does not go through the column object and its limit of 25, so the load meets a
        // text far longer than the declared width.
        QTest::newRow("long texts") << 60 << QStringLiteral("UPDATE [Nodo] SET [Codice]=? WHERE [Id] % 3 = 0")
                                    << QVariant(QString(300, QChar(0x00e8))) << true;
        QTest::newRow("blobs") << 60 << QStringLiteral("UPDATE [Nodo] SET [Codice]=? WHERE [Id] % 3 = 0")
                               << QVariant(QByteArray("\x00\xff\x10", 3)) << true;
        QTest::newRow("numbers and nulls") << 60
                                           << QStringLiteral("UPDATE [Nodo] SET [Valore]=?, [Codice]=NULL, [Data]=NULL WHERE [Id] % 3 = 0")
                                           << QVariant(-1.5e300) << false;
    }
    void loadGivesBackValuesAndOrder()
    {
        QFETCH(int, rows);
        QFETCH(QString, change);
        QFETCH(QVariant, value);
        QFETCH(bool, fileOnly);
        if (fileOnly && VTestEngine::IsServer())
            QSKIP("the server's column types do not take such a value");
        VdbDatabase db;
        db.Open(m_path);
        // Five rows at the top, five children under each row; siblings
        // stored in the reverse order of their ids.
        db.BeginTrans();
        // Rows 1 to 5 have no parent; after that row i lies under row (i - 1) / 5, so 6 to 10 go
        // under 1. The order falls from 5 to 1 within a family: row 6 gets 5, row 10 gets 1.
        for (int i = 1; i <= rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Nodo] ([Id],[IdParent],[IdArchivio],[InsOrder],[Codice],[Valore],[Attivo],[Data]) "
                                      "VALUES (?,?,0,?,?,?,1,?)"),
                       {i, i <= 5 ? QVariant() : QVariant((i - 1) / 5), 5 - (i - 1) % 5, QStringLiteral("C%1").arg(i), i * 0.25,
                        QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(i)});
        db.CommitTrans();
        // The value list is empty when the statement has no placeholder, so its length fits the
        // number of question marks.
        if (!change.isEmpty())
            db.Execute(change, value.isValid() ? VdbValues{value} : VdbValues{});

        for (int load = 0; load < 2; ++load) {
            NodoTable rs(&db);
            rs.Open(0);
            QCOMPARE(rs.GetCount(), rows);
            QCOMPARE(storedMismatch(db, rs, true), QString());
        }
        NodoTable rs(&db);
        rs.Open(0);
        // One row more here and one less below bring the count back to rows. The last row has no
        // children, as no parent number is above (rows - 1) / 5, so its deletion takes one row
        // away.
        const long added = rs.Add(3, QStringLiteral("nuovo"));
        rs.Move(2);
        rs.Edit();
        rs.m_code.SetValue(QStringLiteral("cambiato"));
        rs.m_value.SetNull();
        rs.Update();
        rs.Move(rows);
        QCOMPARE(rs.Delete(), 1);
        QCOMPARE(rs.GetCount(), rows);
        QCOMPARE(rs.Get(added)->GetParent()->GetId(), 3L);
        QCOMPARE(rs.Get(2)->code, QStringLiteral("cambiato"));
        QCOMPARE(storedMismatch(db, rs, false), QString());
    }

    void walkOfLongFlatList()
    {
        const int rows = 50000;
        VdbDatabase db;
        db.Open(m_path);
        db.BeginTrans();
        // Without an IdParent the rows all lie at the top level, and without an Id the fresh table
        // numbers them from 1 to rows, which the walk below counts on.
        for (int i = 1; i <= rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Nodo] ([IdArchivio],[InsOrder],[Codice],[Valore],[Attivo]) VALUES (0,?,?,0,1)"),
                       {i, QString::number(i)});
        db.CommitTrans();
        NodoTable rs(&db);
        rs.Open(0);
        QCOMPARE(rs.GetCount(), rows);
        // Every row once, in order; how fast is bench_vdb's to print.
        long expected = 0;
        for (VdbRecordsetForEach it(rs); it.next();)
            QCOMPARE(it.id, ++expected);
        // Catches a walk that ends early, which the comparison inside the loop would not notice.
        QCOMPARE(expected, long(rows));
    }

    void lazyLongBinaryAndResync()
    {
        VdbDatabase db;
        db.Open(m_path);
        NodoTable rs(&db);
        rs.Open(0);
        const long a = rs.Add(0, QStringLiteral("a"));
        rs.Add(0, QStringLiteral("b"));
        {
            // While the guard lives, moving to a row leaves the long binary unread until Load is
            // called; the same Move after the block loads it at once.
            VdbNoLoadColumn guard(rs);
            rs.Move(a);
            QVERIFY(!rs.m_text.IsLoaded());
            QVERIFY(rs.m_text.Load(1));
            QCOMPARE(rs.m_text.GetValue().left(1), QByteArray("a"));
        }
        rs.Move(a);
        QVERIFY(rs.m_text.IsLoaded());
        // Changed by another connection, seen after Resync.
        VdbDatabase other;
        other.Open(m_path);
        other.Update(vdbtest::hostile(), QStringLiteral("[Codice]"), QStringLiteral("[Nodo]"), QStringLiteral("[Id]=?"), {a});
        // Memory keeps the old value until Resync, which here refreshes a, the row the recordset
        // stands on.
        QCOMPARE(rs.Get(a)->code, QStringLiteral("a"));
        rs.Resync();
        QCOMPARE(rs.Get(a)->code, vdbtest::hostile());
        // Edit + CancelUpdate leaves file and memory alone; Edit + Update writes.
        rs.Edit();
        rs.m_code.SetValue(QStringLiteral("x"));
        rs.CancelUpdate();
        QCOMPARE(rs.m_code.GetValue(), vdbtest::hostile());
        rs.Edit();
        rs.m_code.SetNull();
        rs.Update();
        QVariant v;
        // The lookup succeeds because the row is there; that its field is null is a separate
        // matter, seen in v.
        QVERIFY(db.Lookup(v, QStringLiteral("[Codice]"), QStringLiteral("[Nodo]"), QStringLiteral("[Id]=?"), {a}));
        QVERIFY(v.isNull());
        // A filter with a hostile value loads nothing and breaks nothing.
        NodoTable filtered(&db);
        // The text is bound to the placeholder and does not become part of the SQL, so quotes in
        // it would have no effect. Row a has a null code by now, and b does not match.
        filtered.SetOpenFilter(QStringLiteral("[Codice]=?"), {vdbtest::hostile()});
        filtered.Open(0);
        QCOMPARE(filtered.GetCount(), 0);
        filtered.SetOpenFilter(QStringLiteral("[Codice]=?"), {QStringLiteral("B")});
        filtered.Open(0);
        QCOMPARE(filtered.GetCount(), 1); // case-insensitive text
    }

    // Items follow the open filter and a reopening; hooks get the source's
    // item when copying and the caller's progress when deleting.
    void itemsOfFilteredAndReopenedRecordsets()
    {
        VdbDatabase db;
        db.Open(m_path);
        NodoTable other(&db);
        // Two recordsets share one table, and the archive number given to Open, 8 here and 7
        // below, keeps their rows apart.
        other.Open(8);
        const long foreign = other.Add(0, QStringLiteral("altro"));
        NodoTable rs(&db);
        rs.Open(7);
        const long a = rs.Add(0, QStringLiteral("a"));
        rs.Add(a, QStringLiteral("a1"));
        QVERIFY(rs.Get(foreign) == nullptr); // filtered out
        QCOMPARE(rs.GetIdArchive(), 7L);
        // A second Open replaces the rows of the first, so there are 2 and not 4.
        rs.Open(7);
        QCOMPARE(rs.GetCount(), 2);
        QCOMPARE(rs.GetFirst()->GetFirstChildren()->code, QStringLiteral("a1"));

        VProgressHeadless progress;
        QCOMPARE(rs.Delete(a, &progress), 1);
        QCOMPARE(rs.deleted, (QStringList{"a1", "a"}));
        QCOMPARE(rs.progress, &progress);
        QVERIFY(rs.GetFirst() == nullptr && rs.GetLast() == nullptr);

        QCOMPARE(rs.Copy(other), 1);
        // This code can come just from the source's item; a question mark would mean that the hook
        // got none.
        QCOMPARE(rs.copiedFrom, QStringList{"altro"});
    }

    void copyBetweenDatabasesMapsIds()
    {
        VdbDatabase src;
        src.Open(m_path);
        NodoTable from(&src);
        from.Open(0);
        const long a = from.Add(0, QStringLiteral("a"));
        const long b = from.Add(a, vdbtest::hostile().left(20));
        from.Add(b, QStringLiteral("c"));
        from.Add(0, QStringLiteral("d"));

        QTemporaryDir other;
        VdbDatabase dst;
        const QString copy = VTestEngine::NewDatabase(other, QStringLiteral("copy.db"));
        dst.Create(copy);
        QCOMPARE(dst.CheckSchema(&m_schema->def), 0);
        NodoTable to(&dst);
        to.Open(3);
        // Takes an id in the target first, so the copied rows cannot simply keep the ids they had
        // in the source.
        to.Add(0, QStringLiteral("already there"));
        VdbTableMaps maps;
        QCOMPARE(to.Copy(from, &maps), 4);
        QCOMPARE(to.GetCount(), 5);
        // Gives the new id for an old one. The table name is in lower case here and has a capital
        // further down, so the lookup must not depend on case.
        const long newB = maps.Get(QStringLiteral("nodo"), b);
        QVERIFY(newB != 0);
        QCOMPARE(to.Get(newB)->code, vdbtest::hostile().left(20));
        QCOMPARE(to.Get(newB)->GetParent()->GetId(), maps.Get(QStringLiteral("Nodo"), a));
        QCOMPARE(to.Get(newB)->GetFirstChildren()->code, QStringLiteral("c"));
        to.Move(newB);
        QCOMPARE(to.m_text.GetValue().left(3), vdbtest::hostile().left(3).toUtf8()); // long binary copied too
        QCOMPARE(to.m_archive.GetValue(), 3L); // the target's archive
        QCOMPARE(mismatch(copy, to), QString());
    }
};
VTEST_ENGINE_CLASS(tst_VdbRecordset)
#include "tst_VdbRecordset.moc"
