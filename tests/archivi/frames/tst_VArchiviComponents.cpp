/*
 * Tests VArchiviComponents, an ordered set of component codes, in memory, in a database table and
 * in a binary stream. Fake archive types, reached through the type finder, supply the default
 * codes, and temporary databases hold the stored ones. The range 20 to 59 is enforced when loading
 * from and saving to the table, not when adding or importing. Tests that touch the table usually
 * give a second archive rows of its own, to show that it is left alone.
 */
#include "vtest.h"

#include "VArchiviComponentSource.h"
#include "VArchiviComponents.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VException.h"

#include <QtEndian>
#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace {

// An archive type offering some components and referring to other types.
class FakeType : public VArchiviComponentSource {
public:
    FakeType(int type, QList<int> components, QList<long> references)
        : m_type(type), m_components(std::move(components)), m_references(std::move(references))
    {
    }
    int GetType() const override { return m_type; }
    // Gives the direct references alone; following them further, and stopping at cycles, is left
    // to LoadAllComponent.
    void ArchiveTypeReference(QList<long> &types) const override { types += m_references; }
    void GetSupportedComponents(VArchiviComponents &components) const override
    {
        ++m_asked;
        for (int c : m_components)
            components.Add(c);
    }

    int m_type;
    QList<int> m_components;
    QList<long> m_references;
    // Counts the calls of GetSupportedComponents; mutable because that method is const.
    mutable int m_asked = 0;
};

QList<int> codesOf(const VArchiviComponents &c)
{
    return c.GetCodes();
}

// A database with the two tables the components use: archive 1 of type 1 and
// archive 2 of type 2 in the catalogue.
void createTables(VdbDatabase &db)
{
    db.Execute(QStringLiteral("CREATE TABLE [Dedezov] ([Id] INTEGER PRIMARY KEY, [Type] SMALLINT)"));
    // No key and no uniqueness here, so a test can store any codes, repeated or out of range, in
    // the order it inserts them.
    db.Execute(QStringLiteral("CREATE TABLE [ArchiviComponent] ([IdArchivio] INTEGER, [Component] SMALLINT)"));
    db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Id], [Type]) VALUES (1, 1), (2, 2)"));
}

// Codes go in unchecked, past the filter that Save applies, so that Load can be given bad rows.
void insertRows(VdbDatabase &db, long id, const QList<int> &codes)
{
    for (int c : codes)
        db.Execute(QStringLiteral("INSERT INTO [ArchiviComponent] ([IdArchivio], [Component]) VALUES (?, ?)"),
                   {qlonglong(id), c});
}

QList<int> rowsOf(VdbDatabase &db, long id)
{
    QList<int> codes;
    VdbRecordsetBase rs(&db);
    // Rowid order is the order of insertion, which lets the tests compare the stored order and not
    // just the contents.
    rs.Open(QStringLiteral("SELECT [Component] FROM [ArchiviComponent] WHERE [IdArchivio]=? ORDER BY rowid"),
            VdbRecordsetBase::openReadOnly, {qlonglong(id)});
    for (; !rs.IsEOF(); rs.MoveNext())
        codes << rs.GetFieldValue(0).toInt();
    return codes;
}

} // namespace

// Owns the fake types for the test in progress. The finder hands out plain pointers into m_types,
// so a fake must stay in the map while components are being loaded.
class tst_VArchiviComponents : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<FakeType>> m_types;

    void addType(int type, QList<int> components, QList<long> references)
    {
        m_types[type] = std::make_unique<FakeType>(type, std::move(components), std::move(references));
    }

private slots:
    void init()
    {
        // Types left by the previous test or data row would otherwise still be found.
        m_types.clear();
        VArchiviComponents::SetTypeFinder([this](int code) -> const VArchiviComponentSource * {
            auto it = m_types.find(code);
            return it == m_types.end() ? nullptr : it->second.get();
        });
    }
    // The finder is static and captures this object, so it must not outlive it.
    void cleanup() { VArchiviComponents::SetTypeFinder(nullptr); }

    // A repeated Add keeps the first position: 21, 20, 21, 30 gives 21, 20, 30. Removing an absent
    // code does nothing, and an index equal to the size throws just as a negative one does.
    void setKeepsOrderAndNoDuplicates()
    {
        VArchiviComponents c;
        QVERIFY(c.IsEmpty());
        c.Add(21);
        c.Add(20);
        c.Add(21);
        c.Add(30);
        QCOMPARE(codesOf(c), (QList<int>{21, 20, 30}));
        QCOMPARE(c.IsComponent(20), 1);
        QCOMPARE(c.IsComponent(22), 0);
        c.Remove(20);
        c.Remove(44);
        QCOMPARE(codesOf(c), (QList<int>{21, 30}));
        QCOMPARE(c[1], 30);
        QVERIFY_THROWS_EXCEPTION(VException, c[2]);
        QVERIFY_THROWS_EXCEPTION(VException, c[-1]);

        VArchiviComponents copy;
        copy.Add(59);
        copy.Copy(c);
        QCOMPARE(copy, c);
        // Copying onto itself must keep the codes; clearing the target before reading the source
        // would lose them.
        copy.Copy(copy);
        QCOMPARE(copy, c);
        c.RemoveAll();
        QCOMPARE(c.GetSize(), 0);
    }

    // String ids run in step with the codes, 15012 + (code - 20), so 55 gives 15047. Codes 56 and
    // 57 are the exception, as their strings are swapped. Outside 20 to 59 the id is 0 and the
    // name is null.
    void namesByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("stringId");
        QTest::newRow("19") << 19 << 0;
        QTest::newRow("60") << 60 << 0;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("20") << 20 << 15012;
        QTest::newRow("55") << 55 << 15047;
        QTest::newRow("56 takes the string of 57") << 56 << 15049;
        QTest::newRow("57 takes the string of 56") << 57 << 15048;
        QTest::newRow("58") << 58 << 15050;
        QTest::newRow("59") << 59 << 15051;
    }
    void namesByCode()
    {
        QFETCH(int, code);
        QFETCH(int, stringId);
        QCOMPARE(VArchiviComponents::GetNameID(code), stringId);
        if (stringId == 0)
            QVERIFY(VArchiviComponents::GetName(code).isNull());
    }

    // Change removes a code that is present and appends one that is absent. Two changes therefore
    // restore the contents but not always the order: 21, 20, 30 becomes 20, 30 and then 20, 30,
    // 21.
    void changeTwiceMovesTheCodeToTheEnd_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("afterOne");
        QTest::addColumn<QList<int>>("afterTwo");
        QTest::newRow("present, first") << QList<int>{21, 20, 30} << 21 << QList<int>{20, 30}
                                        << QList<int>{20, 30, 21};
        QTest::newRow("present, last") << QList<int>{21, 20} << 20 << QList<int>{21} << QList<int>{21, 20};
        QTest::newRow("absent") << QList<int>{21} << 40 << QList<int>{21, 40} << QList<int>{21};
    }
    void changeTwiceMovesTheCodeToTheEnd()
    {
        QFETCH(QList<int>, start);
        QFETCH(int, code);
        QFETCH(QList<int>, afterOne);
        QFETCH(QList<int>, afterTwo);
        VArchiviComponents c;
        for (int s : start)
            c.Add(s);
        c.Change(code);
        QCOMPARE(codesOf(c), afterOne);
        c.Change(code);
        QCOMPARE(codesOf(c), afterTwo);
    }

    void defaultsOfATypeAndItsReferences_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("expected");
        // Type 1 gives 20 and 21, its reference 2 adds 30, and reference 3 adds 40 and 41. The 30
        // that type 3 also offers is already in the set, and its reference to 2 has been visited.
        QTest::newRow("own then referenced, in list order") << 1 << QList<int>{20, 21, 30, 40, 41};
        QTest::newRow("self reference") << 5 << QList<int>{50};
        QTest::newRow("cycle of two") << 6 << QList<int>{22, 23};
        QTest::newRow("cycle of three") << 8 << QList<int>{24, 25, 26};
        // Type 77 is not registered, so the finder returns null for it and the reference adds
        // nothing.
        QTest::newRow("unknown reference") << 11 << QList<int>{27};
        QTest::newRow("unknown type") << 99 << QList<int>{};
    }
    void defaultsOfATypeAndItsReferences()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, expected);
        addType(1, {20, 21}, {2, 3});
        addType(2, {30}, {});
        addType(3, {40, 41, 30}, {2});
        addType(5, {50}, {5});
        addType(6, {22}, {7});
        addType(7, {23}, {6});
        addType(8, {24}, {9});
        addType(9, {25}, {10});
        addType(10, {26}, {8, 9});
        addType(11, {27}, {77});
        VArchiviComponents c;
        c.LoadAllComponent(type);
        QCOMPARE(codesOf(c), expected);
        // Each type is asked once, however it is reached.
        for (auto &t : m_types)
            QVERIFY(t.second->m_asked <= 1);
    }

    // A stored 0 stands for "use the defaults of the type": it discards the codes read so far and
    // replaces the archive's rows with the defaults. Bad codes, by contrast, are skipped in memory
    // and their rows stay as they were.
    void loadFromTheTable_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QList<int>>("rowsAfter");
        const QList<int> defaults{20, 21, 30, 40, 41};
        QTest::newRow("no rows, no component") << QList<int>{} << QList<int>{} << QList<int>{};
        QTest::newRow("rows in stored order") << QList<int>{21, 20} << QList<int>{21, 20} << QList<int>{21, 20};
        QTest::newRow("row 0 gives the defaults, written back") << QList<int>{0} << defaults << defaults;
        QTest::newRow("row 0 after valid rows discards them") << QList<int>{25, 0} << defaults << defaults;
        QTest::newRow("codes outside 20..59 are skipped")
            << QList<int>{5, 19, 60, 255, 22} << QList<int>{22} << QList<int>{5, 19, 60, 255, 22};
        // The low byte counts: 276 becomes 20, while -1 becomes 255 and is skipped as out of
        // range.
        QTest::newRow("values read as a byte") << QList<int>{256 + 20, -1} << QList<int>{20}
                                               << QList<int>{276, -1};
    }
    void loadFromTheTable()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, rowsAfter);
        addType(1, {20, 21}, {2, 3});
        addType(2, {30}, {});
        addType(3, {40, 41, 30}, {2});
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("c.db")));
        createTables(db);
        insertRows(db, 1, rows);
        insertRows(db, 2, {33});
        VArchiviComponents c;
        // This code appears in none of the expected lists, so it shows that Load replaces the
        // earlier contents.
        c.Add(59);
        c.Load(&db, 1);
        QCOMPARE(codesOf(c), expected);
        QCOMPARE(rowsOf(db, 1), rowsAfter);
        QCOMPARE(rowsOf(db, 2), QList<int>{33});
    }

    // Defaults must still be loaded when they cannot be written back; the row 0 then stays for a
    // later load.
    void readOnlyDatabaseKeepsTheRowZero()
    {
        addType(1, {20, 21}, {});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.db"));
        {
            // The inner scope ends the writable connection before the file is opened again as
            // read-only.
            VdbDatabase db;
            db.Create(path);
            createTables(db);
            insertRows(db, 1, {0});
        }
        VdbDatabase ro;
        ro.Open(path, VdbDatabase::flagReadOnly);
        VArchiviComponents c;
        c.Load(&ro, 1);
        QCOMPARE(codesOf(c), (QList<int>{20, 21}));
        QCOMPARE(rowsOf(ro, 1), QList<int>{0});
    }

    // With archive id 0 or no database, Load returns before it clears the set, so the 30 survives.
    void loadWithoutArchiveChangesNothing()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("c.db")));
        createTables(db);
        insertRows(db, 1, {21});
        VArchiviComponents c;
        c.Add(30);
        c.Load(&db, 0);
        c.Load(nullptr, 1);
        QCOMPARE(codesOf(c), QList<int>{30});
    }

    // Here the archive id is valid but the query fails. Load lets no exception out and leaves the
    // set empty, unlike the case above where the old codes stay.
    void loadFailureIsCaught()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("c.db"))); // no tables
        VArchiviComponents c;
        c.Add(30);
        c.Load(&db, 1);
        QVERIFY(c.IsEmpty());
    }

    // Save replaces the archive's rows: 33 and 34 go, and of 21, 5, 20, 60, 59 the codes 5 and 60
    // are dropped. A null database throws, whereas Load ignores it.
    void saveWritesValidCodesInOrder()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("c.db")));
        createTables(db);
        insertRows(db, 1, {33, 34});
        insertRows(db, 2, {35});
        VArchiviComponents c;
        for (int code : {21, 5, 20, 60, 59})
            c.Add(code);
        c.Save(&db, 1);
        QCOMPARE(rowsOf(db, 1), (QList<int>{21, 20, 59}));
        QCOMPARE(rowsOf(db, 2), QList<int>{35});
        QVERIFY_THROWS_EXCEPTION(VException, c.Save(nullptr, 1));
    }

    void copyBetweenDatabases()
    {
        QTemporaryDir dir;
        VdbDatabase source;
        source.Create(dir.filePath(QStringLiteral("a.db")));
        createTables(source);
        insertRows(source, 1, {23, 24});
        VdbDatabase destination;
        destination.Create(dir.filePath(QStringLiteral("b.db")));
        createTables(destination);
        insertRows(destination, 2, {30});
        // Same archive id as the source, to catch a copy that writes under the source's id instead
        // of 2.
        insertRows(destination, 1, {31});

        // The destination comes first in the argument list, then the source; success returns 1.
        QCOMPARE(VArchiviComponents::Copy(&destination, 2, &source, 1), 1);
        QCOMPARE(rowsOf(destination, 2), (QList<int>{23, 24}));
        QCOMPARE(rowsOf(destination, 1), QList<int>{31});
        // A source without rows empties the destination.
        VArchiviComponents::Copy(&destination, 2, &source, 2);
        QCOMPARE(rowsOf(destination, 2), QList<int>{});
    }

    // An unreadable source is an error, not an empty one. The exception must leave the destination
    // rows in place, where a source that has the table but no rows would empty them.
    void copyFromAnUnreadableSourceKeepsTheDestination()
    {
        QTemporaryDir dir;
        VdbDatabase source;
        source.Create(dir.filePath(QStringLiteral("a.db"))); // no tables
        VdbDatabase destination;
        destination.Create(dir.filePath(QStringLiteral("b.db")));
        createTables(destination);
        insertRows(destination, 2, {30, 31});
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviComponents::Copy(&destination, 2, &source, 1));
        QCOMPARE(rowsOf(destination, 2), (QList<int>{30, 31}));
    }

    // The stream form is a row of 32-bit words: 100, the codes in order, then 0 as the end mark.
    // An empty set still writes 100 and 0.
    void streamForm_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<qint32>>("words");
        QTest::newRow("two codes") << QList<int>{21, 20} << QList<qint32>{100, 21, 20, 0};
        QTest::newRow("empty") << QList<int>{} << QList<qint32>{100, 0};
    }
    void streamForm()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QList<qint32>, words);
        VArchiviComponents c;
        for (int code : codes)
            c.Add(code);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The stream keeps Qt's default big-endian order here, so the little-endian bytes
            // expected below must come from Export itself.
            c.Export(out);
        }
        QByteArray expected;
        for (qint32 w : words) {
            char le[4];
            qToLittleEndian(w, le);
            expected += QByteArray(le, 4);
        }
        QCOMPARE(bytes.toHex(), expected.toHex());

        QDataStream in(bytes);
        VArchiviComponents back;
        back.Add(59);
        back.Import(in, 1);
        QCOMPARE(codesOf(back), codes);
        // Import has to consume the end mark too, or data that follows in the same stream would be
        // read out of step.
        QVERIFY(in.atEnd());
    }

    // With 0 as the second argument the codes are read up to the end mark and thrown away, which
    // keeps the stream in step for what follows.
    void importWithoutReplaceOnlySkips()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint32(100) << qint32(21) << qint32(7) << qint32(0) << qint32(1234);
        }
        QDataStream in(bytes);
        VArchiviComponents c;
        c.Add(30);
        c.Import(in, 0);
        QCOMPARE(codesOf(c), QList<int>{30});
        // The test never sets the byte order of this stream, so reading 1234 correctly also shows
        // that Import leaves it little-endian.
        qint32 next = 0;
        in >> next;
        QCOMPARE(next, qint32(1234));

        // With replace, codes outside 20..59 are kept until saved.
        QDataStream again(bytes);
        c.Import(again, 1);
        // The earlier 30 is gone, and 7 is kept although Save would drop it.
        QCOMPARE(codesOf(c), (QList<int>{21, 7}));
    }

    void badStreamsThrow()
    {
        VArchiviComponents c;
        c.Add(21);
        // Holds the words 100 and 21 but no closing 0, so the data runs out while Import still
        // expects a code.
        QByteArray truncated = QByteArray::fromHex("64000000" "15000000");
        QDataStream shortIn(truncated);
        QVERIFY_THROWS_EXCEPTION(VException, c.Import(shortIn, 1));
        // A QDataStream built on a constant byte array is read-only, so Export cannot write to it.
        QDataStream readOnly(truncated);
        QVERIFY_THROWS_EXCEPTION(VException, c.Export(readOnly));
        QByteArray bytes;
        QDataStream writeOnly(&bytes, QIODevice::WriteOnly);
        QVERIFY_THROWS_EXCEPTION(VException, c.Import(writeOnly, 1));
        QDataStream noDevice;
        QVERIFY_THROWS_EXCEPTION(VException, c.Export(noDevice));
    }

    // LoadAllComponent adds to the set where Load replaces it. Here 31 keeps its place, 30 is
    // appended after 59, and a null type changes nothing.
    void defaultsAddToTheSet()
    {
        addType(2, {30, 31}, {});
        VArchiviComponents c;
        c.Add(31);
        c.Add(59);
        c.LoadAllComponent(m_types[2].get());
        QCOMPARE(codesOf(c), (QList<int>{31, 59, 30}));
        c.LoadAllComponent(nullptr);
        QCOMPARE(c.GetSize(), 3);
    }
};
VTEST_CLASS(tst_VArchiviComponents)
#include "tst_VArchiviComponents.moc"
