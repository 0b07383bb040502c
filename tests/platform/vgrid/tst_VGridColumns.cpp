/*
 * Checks a grid bound to a table that has one column for each kind of value. Before each test a
 * new database gets a single row, a recordset opens it and a grid is laid over the recordset, so
 * the three are built in that order and taken down in reverse. An edit goes into the focused row
 * and is stored when the focus leaves it, which is why the tests move the focus to rowNone before
 * they read the database again. The filter and text tests build small tables of their own from the
 * shared fixtures instead.
 */
#include "GridFixture.h"
#include "ListFixture.h"
#include "vtest.h"

#include "VGridDbBoolColumn.h"
#include "VGridDbDateColumn.h"
#include "VGridDbDoubleColumn.h"
#include "VGridDbListColumn.h"
#include "VGridDbRtfColumn.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VdbBoolColumn.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongBinaryColumn.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace gridtest;

namespace {

// The item carries no values, so Kinds needs no OnItemGetData: the grid's cells read through the
// recordset's columns.
struct Row {
};

// Table K with one column of each kind.
class Kinds : public VdbListRecordset<Row> {
public:
    explicit Kinds(VdbDatabase *db) : VdbListRecordset<Row>(db)
    {
        // The names must match those in the CREATE TABLE of init(). That table has no column for
        // the order of rows, so none is added here.
        AddColumnId(id, "Id");
        AddColumn(price, "Prezzo");
        AddColumn(when, "Data");
        AddColumn(done, "Fatto");
        AddColumn(state, "Stato");
        AddColumn(rtf, "Testo");
        AddColumn(plain, "TestoPiano");
        SetOpenTable(QStringLiteral("K"));
    }
    VdbLongColumn id, state;
    VdbDoubleColumn price;
    VdbDateColumn when;
    VdbBoolColumn done;
    VdbLongBinaryColumn rtf;
    // Ten characters at most: "testo molto lungo" is stored as "testo molt".
    VdbTextColumn plain{10};
};

// The text column keeps to pointers into the Kinds it is given, so that recordset has to outlive
// the grid.
class KindGrid : public VGridDbList<Row> {
public:
    explicit KindGrid(Kinds &k)
        : price(k.price, QStringLiteral("#.##0,00;[Rosso]-#.##0,00"))
        , when(k.when)
        , done(k.done)
        , state(k.state)
        , text(&k.rtf, &k.plain)
    {
        // The first argument is the column's id, from 1, while the tests address cells by
        // position, from 0: id 5 starts at position 4. The two part further once a column is
        // moved, as in layoutRoundTrip().
        ColDbAdd(1, &price, QStringLiteral("Prezzo"), 80, 0);
        ColDbAdd(2, &when, QStringLiteral("Data"), 80, 0);
        ColDbAdd(3, &done, QStringLiteral("Fatto"), 40, 0);
        ColDbAdd(4, &state, QStringLiteral("Stato"), 80, 0);
        ColDbAdd(5, &text, QStringLiteral("Testo"), 200, 0);
        ColAdd(6, QStringLiteral("Note"), 60, 0); // no data column
        // The table holds the number and the cell shows the text, so a stored 2 reads "Chiuso". A
        // number without a choice, such as 7, is refused as an edit.
        state.AddChoice(1, QStringLiteral("Aperto"));
        state.AddChoice(2, QStringLiteral("Chiuso"));
    }
    VGridDbDoubleColumn price;
    VGridDbDateColumn when;
    VGridDbBoolColumn done;
    VGridDbListColumn state;
    VGridDbRtfColumn text;
};

} // namespace

// The column kinds (how a value shows and how an edit reads), and what the
// engine adds over every grid: the row filter, the column layouts and the
// clipboard of rows as text.
class tst_VGridColumns : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration: the grid goes first, then the
    // recordset, then the database, and the folder with the file last.
    std::unique_ptr<VdbDatabase> m_db;
    std::unique_ptr<Kinds> m_kinds;
    std::unique_ptr<KindGrid> m_grid;

    // The lookup has no condition on the row, which is enough while the table holds just one.
    qlonglong stored(const QString &column)
    {
        QVariant v;
        m_db->Lookup(v, QLatin1Char('[') + column + QLatin1Char(']'), QStringLiteral("[K]"));
        return v.toLongLong();
    }

private slots:
    void init()
    {
        // Qt Test calls init() before every test function and every data row. The old grid and
        // recordset must go before the assignment below destroys the database they work on.
        m_grid.reset();
        m_kinds.reset();
        m_db = std::make_unique<VdbDatabase>();
        const QString path = m_dir.filePath(QStringLiteral("kinds.db"));
        // The path is the same each time, and CREATE TABLE would fail on a file that already has
        // the table.
        QFile::remove(path);
        m_db->Create(path);
        m_db->Execute(QStringLiteral("CREATE TABLE [K] ([Id] INTEGER PRIMARY KEY, [Prezzo] REAL, [Data] TEXT, [Fatto] INTEGER, "
                                     "[Stato] INTEGER, [Testo] BLOB, [TestoPiano] TEXT)"));
        // The rich text is NULL and only its plain copy is filled, so what the text cell shows at
        // first comes from the plain column.
        m_db->Execute(QStringLiteral("INSERT INTO [K] VALUES (1, -1234.5, '2024-03-07 00:00:00', 1, 2, NULL, 'riga uno\nriga due')"));
        m_kinds = std::make_unique<Kinds>(m_db.get());
        m_kinds->Open(0);
        m_grid = std::make_unique<KindGrid>(*m_kinds);
        m_grid->SetRecordset(m_kinds.get(), VGridCore::attrEdit);
        // Starts on row 1, so that a later move to rowNone really leaves the edited row and saves
        // it.
        QVERIFY(m_grid->MoveFocus(1, 0));
    }

    // A cell has no field width: a fill stands once, so amounts with and
    // without one look alike in one grid.
    void fillInACell_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fill blank") << 2242.56 << QStringLiteral("€* #.##0,00;[Rosso]-€* #.##0,00") << QStringLiteral("€ 2.242,56");
        // A negative value takes the section after the semicolon, which writes its own minus sign:
        // -58.4 gives "-€ 58,40", with the sign before the currency.
        QTest::newRow("negative") << -58.4 << QStringLiteral("€* #.##0,00;[Rosso]-€* #.##0,00") << QStringLiteral("-€ 58,40");
        QTest::newRow("no fill") << 58.4 << QStringLiteral("€ #.##0,00") << QStringLiteral("€ 58,40");
        // Inside quotes the star is an ordinary character and not the mark of a fill.
        QTest::newRow("star quoted") << 3.0 << QStringLiteral("0\"*\"") << QStringLiteral("3*");
        // The star takes the first 0 as its fill character, which stands once, and the second 0 is
        // the digit: 7 gives "07".
        QTest::newRow("fill zero") << 7.0 << QStringLiteral("*00") << QStringLiteral("07");
    }
    void fillInACell()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        VGridData d(VGridData::kindDisplay, 1, 0);
        d.SetNumber(value, pattern);
        QCOMPARE(d.text, shown);
    }

    void shown()
    {
        VGridData d(VGridData::kindDisplay, 1, 0);
        m_grid->CellGetDisplay(d);
        QCOMPARE(d.text, QStringLiteral("-1.234,50"));
        // Opaque red, from the [Rosso] of the pattern's negative section, which -1234.5 selects.
        QCOMPARE(d.colour, 0xFFFF0000u);
        QCOMPARE(m_grid->CellGetText(1, 1), QStringLiteral("07/03/2024"));
        QCOMPARE(m_grid->CellGetEdit(1, 2).toBool(), true);
        QCOMPARE(m_grid->CellGetText(1, 3), QStringLiteral("Chiuso"));
        // A cell shows one line: the text after the line break is left out.
        QCOMPARE(m_grid->CellGetText(1, 4), QStringLiteral("riga uno"));
        // The column without a data column shows nothing and takes no edit.
        QCOMPARE(m_grid->CellGetText(1, 5), QString());
        QVERIFY(!m_grid->CellCanEdit(1, 5));
        QCOMPARE(m_grid->ColGet(0).kind, int(VGridColumn::kindNumber));
        QCOMPARE(m_grid->ColGet(4).kind, int(VGridColumn::kindRtf));
    }

    void edits_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << 0 << QVariant(QStringLiteral("2.500,25")) << true << "2.500,25";
        // Without a comma the point is read as the decimal mark, while in "2.500,25" above it
        // groups the thousands.
        QTest::newRow("number, point as decimal") << 0 << QVariant(QStringLiteral("3.5")) << true << "3,50";
        QTest::newRow("not a number") << 0 << QVariant(QStringLiteral("tre")) << false << "-1.234,50";
        // The day comes first and a two-digit year is completed: 1/2/25 is the first of February
        // 2025.
        QTest::newRow("date") << 1 << QVariant(QStringLiteral("1/2/25")) << true << "01/02/2025";
        // Every part is a plausible number, but February has no day 31. For refused edits the last
        // column gives the value that was there before.
        QTest::newRow("not a date") << 1 << QVariant(QStringLiteral("31/02/2025")) << false << "07/03/2024";
        QTest::newRow("list by value") << 3 << QVariant(1) << true << "Aperto";
        QTest::newRow("list by text") << 3 << QVariant(QStringLiteral("Aperto")) << true << "Aperto";
        QTest::newRow("not in the list") << 3 << QVariant(7) << false << "Chiuso";
        QTest::newRow("rich text as plain text") << 4 << QVariant(QStringLiteral("nuovo\nsotto")) << true << "nuovo";
    }
    void edits()
    {
        QFETCH(int, col);
        QFETCH(QVariant, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        // Takes the messages in place of a user, so that they can be counted: a refused edit must
        // give exactly one, an accepted edit none.
        VPromptScript prompt;
        QCOMPARE(m_grid->CellSetEdit(1, col, typed), accepted);
        QCOMPARE(prompt.Texts().size(), accepted ? 0 : 1);
        QCOMPARE(m_grid->CellGetText(1, col), shown);
        // Leaving the row saves it. Opening the recordset and loading the grid again then makes
        // the last comparison check the stored value, not the one still held by the cell.
        QVERIFY(m_grid->MoveFocus(VGridCore::rowNone, VGridCore::rowNone));
        m_kinds->Open(0);
        m_grid->SetRecordset(m_kinds.get(), VGridCore::attrEdit);
        QCOMPARE(m_grid->CellGetText(1, col), shown);
    }

    void richTextStoredWithPlainText()
    {
        QVERIFY(m_grid->CellSetEdit(1, 4, QStringLiteral("testo molto lungo")));
        QVERIFY(m_grid->MoveFocus(VGridCore::rowNone, VGridCore::rowNone));
        QByteArray rtf;
        m_db->Lookup(rtf, QStringLiteral("[Testo]"), QStringLiteral("[K]"));
        // The edit was plain text, and the column wraps it as RTF before storing it. The plain
        // copy goes to its own column in the same save.
        QVERIFY(rtf.startsWith("{\\rtf"));
        QString plain;
        m_db->Lookup(plain, QStringLiteral("[TestoPiano]"), QStringLiteral("[K]"));
        QCOMPARE(plain, QStringLiteral("testo molt")); // cut to the column's size
    }

    void checkBoxSwitches()
    {
        // The row starts with 1 in this column, so a stored 0 can only come from this edit.
        QVERIFY(m_grid->CellSetEdit(1, 2, false));
        QVERIFY(m_grid->MoveFocus(VGridCore::rowNone, VGridCore::rowNone));
        QCOMPARE(stored(QStringLiteral("Fatto")), 0LL);
    }

    void rowFilter()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("f.db")));
        EntryTable::Create(db);
        EntryTable table(&db);
        table.Open(0);
        for (const char *n : {"Scavo", "Muro", "scavo a mano", "Tetto"})
            table.Put(QString::fromUtf8(n));
        EntryGrid grid(table);
        grid.SetRecordset(&table, VGridCore::attrEdit);
        // The case differs from both matching names on purpose: "SCAV" has to find "Scavo" as well
        // as "scavo a mano".
        grid.RowFilterSet(0, QStringLiteral("SCAV"));
        QVERIFY(grid.RowFilterIsActive());
        QCOMPARE(grid.RowFilterTip(0), QStringLiteral("Nome contiene \"SCAV\""));
        grid.RowFilterUpdate();
        QCOMPARE(grid.Rows(), QStringLiteral("Scavo scavo a mano"));
        QVERIFY(grid.OnHeadCanCommand(VGridCore::cmdFilterClear));
        // Clearing from the heading brings all rows back by itself, with no call of
        // RowFilterUpdate().
        QVERIFY(grid.OnHeadCommand(VGridCore::cmdFilterClear));
        QCOMPARE(grid.Rows(), QStringLiteral("Scavo Muro scavo a mano Tetto"));
        QCOMPARE(grid.RowFilterTip(0), QString());
    }

    void layoutRoundTrip()
    {
        QTemporaryDir config;
        // Layouts are kept in the configuration, so a temporary root keeps the test away from the
        // user's own settings.
        VRegistry::SetConfigRoot(config.path());
        m_grid->SetLayoutName(QStringLiteral("ProvaGriglia"));
        // Nothing is saved under this name yet, and 0 says so; the load after LayoutSave() returns
        // 1.
        QCOMPARE(m_grid->LayoutLoad(), 0);
        m_grid->OnColMove(4, 0); // the text first
        m_grid->ColSetWidth(0, 333);
        // Positions have changed with the move above: the ids now run 5, 1, 2, 3, 4, 6, so
        // position 2 is the date.
        m_grid->ColGet(2).flags |= VGridColumn::flagHidden;
        m_grid->LayoutSave();
        // A new grid starts with the columns as its constructor adds them, so whatever differs
        // below was read from the saved layout.
        KindGrid other(*m_kinds);
        other.SetLayoutName(QStringLiteral("ProvaGriglia"));
        QCOMPARE(other.LayoutLoad(), 1);
        QCOMPARE(other.ColGet(0).id, 5);
        QCOMPARE(other.ColGet(0).width, 333);
        QVERIFY(other.ColGet(2).IsHidden());
        // The data columns follow their grid columns.
        other.SetRecordset(m_kinds.get(), VGridCore::attrEdit);
        QCOMPARE(other.CellGetText(1, 0), QStringLiteral("riga uno"));
        QCOMPARE(other.CellGetText(1, 1), QStringLiteral("-1.234,50"));
        VRegistry::SetConfigRoot(QString());
    }

    void rowsAsText()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("t.db")));
        NodeTable::Create(db);
        NodeTable table(&db);
        table.Open(0);
        table.Put(0, QStringLiteral("A"));
        table.Put(0, QStringLiteral("B"));
        NodeGrid grid(table);
        grid.TreeLoad(&table, 15);
        grid.SetSelection({{1, 2}});
        VGridDataObject data;
        grid.RowCopy(data);
        // Tabs part the columns and line breaks the rows, with none after the last row.
        QCOMPARE(QString::fromUtf8(data.GetData(VGridDataObject::TextMime())), QStringLiteral("A\tNome A\nB\tNome B"));
        // Text pasted on the append row becomes new records, one a line.
        VGridDataObject paste;
        paste.SetData(VGridDataObject::TextMime(), QByteArray("C\tNome C\nD\tNome D"));
        paste.SetTargetRow(grid.RowGetAppend());
        QVERIFY(grid.RowHasData(paste));
        QCOMPARE(grid.RowDataLoad(paste), int(VGridDataObject::effectCopy));
        // The append row, shown as "-", is still there after the new records and stays last.
        QCOMPARE(grid.Rows(), QStringLiteral("A B C D -"));
        // A second recordset reads the table afresh, which shows that the pasted rows were saved
        // and not just added to the grid.
        NodeTable again(&db);
        again.Open(0);
        QCOMPARE(again.Shape(), QStringLiteral("A B C D"));
    }
};

VTEST_CLASS(tst_VGridColumns)
#include "tst_VGridColumns.moc"
