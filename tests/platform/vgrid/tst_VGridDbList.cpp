/*
 * Drives a list grid over small database files and compares up to three views of the result: the
 * grid's rows, the items its recordset has loaded, and the names a fresh recordset reads from the
 * database. A transfer starts with a selection copied into a data object, which then gets a target
 * row and sometimes an effect, and ends in RowDataLoad() of the receiving grid, which copies
 * through the hooks of EntryGrid. The tests of a cancelled run replace the progress factory, which
 * is shared by the whole process and has to be put back afterwards.
 */
#include "ListFixture.h"
#include "vtest.h"

#include "VProgressHeadless.h"
#include "VPromptScript.h"
#include "VSinkClient.h"
#include "VGridDataObject.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace gridtest;

namespace {
// With these rights the grid ends in an append row, which is the "-" at the end of the expected
// rows.
constexpr unsigned kAll = VGridCore::attrEdit | VGridCore::attrRemove | VGridCore::attrAdd | VGridCore::attrMove;

// Keeps each notice as "event:id" in order of arrival, so a test can check both how many came and
// which was last.
class Listener : public VSinkClient {
public:
    void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override { events << QStringLiteral("%1:%2").arg(hint.Event).arg(hint.Id); }
    QStringList events;
};

// The grid uses the table and the table uses the database, so the order of the members matters:
// destruction runs in reverse, grid first. Returning a ListDb by value moves only the pointers,
// and the objects stay where they are.
struct ListDb {
    std::unique_ptr<VdbDatabase> db;
    std::unique_ptr<EntryTable> table;
    std::unique_ptr<EntryGrid> grid;
    QString Stored()
    {
        // Reads through a recordset of its own, since the items already loaded in table could
        // differ from what was stored.
        EntryTable again(db.get());
        again.Open(0);
        return again.Names();
    }
};
} // namespace

// The list grid: loading, adding, removing in runs, moving, the change
// notices, and the transfer of rows through the clipboard.
class tst_VGridDbList : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    ListDb make(const QString &file, const QStringList &names, bool readOnly = false)
    {
        const QString path = m_dir.filePath(file);
        // Tests with data rows call make() with the same file name once for each row, and each
        // needs an empty file to start from.
        QFile::remove(path);
        {
            // The file is filled through a database of its own, closed at the end of this block,
            // because the one opened below may be read-only and could not create the table.
            VdbDatabase db;
            db.Create(path);
            EntryTable::Create(db);
            EntryTable t(&db);
            t.Open(0);
            for (const QString &n : names)
                t.Put(n);
        }
        ListDb l;
        l.db = std::make_unique<VdbDatabase>();
        l.db->Open(path, readOnly ? VdbDatabase::flagReadOnly : 0);
        l.table = std::make_unique<EntryTable>(l.db.get());
        l.table->Open(0);
        l.grid = std::make_unique<EntryGrid>(*l.table);
        // The grid has no recordset yet: each test calls SetRecordset() itself, with the rights it
        // needs.
        return l;
    }
    static QStringList abcde() { return {"a", "b", "c", "d", "e"}; }

    // Copies rows of `from` (first..last) through a data object onto `to`.
    static VGridDataObject copyRows(EntryGrid &from, int first, int last)
    {
        VGridDataObject data;
        from.SetSelection({{first, last}});
        from.RowCopy(data);
        return data;
    }

private slots:
    void loadFollowsRights()
    {
        ListDb ro = make(QStringLiteral("ro.db"), abcde(), true);
        QCOMPARE(ro.grid->SetRecordset(ro.table.get(), kAll), 1);
        // All rights were asked for, but none of these is granted, because the database was opened
        // read-only. Without the right to add there is no append row either, so the rows below end
        // with "e".
        QCOMPARE(ro.grid->RowGetAttrib() & 15, 0);
        QCOMPARE(ro.grid->Rows(), QStringLiteral("a b c d e"));
        // A null recordset is accepted: it empties the grid and returns 0.
        QCOMPARE(ro.grid->SetRecordset(nullptr, kAll), 0);
        QCOMPARE(ro.grid->RowGetTotal(), 0);
    }

    void addRows()
    {
        ListDb l = make(QStringLiteral("add.db"), {"a", "b", "c"});
        l.grid->SetRecordset(l.table.get(), kAll);
        // Typed on the append row: after the last item.
        const int append = l.grid->RowGetAppend();
        QVERIFY(l.grid->MoveFocus(append, 0));
        QVERIFY(l.grid->CellSetEdit(append, 0, QStringLiteral("z")));
        // Leaving the append row is what saves the typed record.
        QVERIFY(l.grid->MoveFocus(1, 0));
        QCOMPARE(l.Stored(), QStringLiteral("a b c z"));
        // Two records made at once before row 2: between a and b, in order.
        QCOMPARE(l.grid->RowAdd(2, 2, 4), 2);
        // The two new names are empty, so joining "a", two empty names and "b" with single spaces
        // leaves three spaces in a row. In the grid they are empty too and not "-", because these
        // rows already have records.
        QCOMPARE(l.table->Names(), QStringLiteral("a   b c z"));
        // The ids rise with the rows: the record made first is also the upper one.
        QCOMPARE(l.grid->RowGetId(2) < l.grid->RowGetId(3), true);
        QCOMPARE(l.table->GetFirst()->GetNext()->GetId(), l.grid->RowGetId(2));
        QCOMPARE(l.grid->Rows(), QStringLiteral("a   b c z -"));
    }

    // A row inserted without record keeps the place it shows once saved.
    void insertedRowKeepsPlace()
    {
        ListDb l = make(QStringLiteral("ins.db"), {"a", "b", "c"});
        l.grid->SetRecordset(l.table.get(), kAll);
        // Opens a row at position 2 that has no record until it is saved, and puts the focus on
        // it.
        QVERIFY(l.grid->OnRowCommand(VGridCore::cmdRowInsert, 2));
        QCOMPARE(l.grid->GetFocusRow(), 2);
        QVERIFY(l.grid->CellSetEdit(2, 0, QStringLiteral("x")));
        // Row 3 is now "b". Moving there saves "x", which must be stored between "a" and "b" and
        // not at the end as from the append row.
        QVERIFY(l.grid->MoveFocus(3, 0));
        QCOMPARE(l.Stored(), QStringLiteral("a x b c"));
        QCOMPARE(l.grid->Rows(), QStringLiteral("a x b c -"));
    }

    void notNullRefused()
    {
        ListDb l = make(QStringLiteral("nn.db"), {"a"});
        l.grid->SetRecordset(l.table.get(), kAll);
        VPromptScript prompt;
        const int append = l.grid->RowGetAppend();
        QVERIFY(l.grid->MoveFocus(append, 0));
        l.grid->m_nameCol.SetNullable(false);
        // A value is typed first so that there is something to keep: the refused clearing below
        // gives one message and leaves "x" in the cell.
        QVERIFY(l.grid->CellSetEdit(append, 0, QStringLiteral("x")));
        QVERIFY(!l.grid->CellSetEdit(append, 0, QString()));
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(l.grid->CellGetText(append, 0), QStringLiteral("x"));
    }

    void removeInRuns()
    {
        ListDb l = make(QStringLiteral("rm.db"), {"a", "b", "c", "d", "e", "f"});
        // The selection covers b, c, d and e. With c refused in the middle, the rows that can go
        // form two runs, b alone and d with e, and the result counts the 3 removed.
        l.table->refuse = {QStringLiteral("c")};
        l.grid->SetRecordset(l.table.get(), kAll);
        VSinkServer server;
        Listener listener;
        server.SinkAddClient(&listener);
        l.grid->SetSinkServer(&server);
        VPromptScript prompt;
        // The removal asks for confirmation, so the answer is given in advance.
        prompt.Answer(VPrompt::IDYES);
        l.grid->SetSelection({{2, 5}});
        QCOMPARE(l.grid->RowRemoveSelection(), 3);
        QCOMPARE(l.grid->Rows(), QStringLiteral("a c f -"));
        QCOMPARE(l.Stored(), QStringLiteral("a c f"));
        QCOMPARE(listener.events.last(), QStringLiteral("5:0"));
        QCOMPARE(listener.events.count(), 5); // four removal notices and the end
    }

    void cancelKeepsDoneRows()
    {
        ListDb l = make(QStringLiteral("cancel.db"), abcde());
        l.grid->SetRecordset(l.table.get(), kAll);
        // Each progress made from here on is cancelled from the start. The removal still finishes
        // the row it is on before it stops: of b, c and d only b goes, and the result is 1.
        VProgress::SetFactory([] {
            auto p = std::make_unique<VProgressHeadless>();
            p->Cancel();
            return std::unique_ptr<VProgress>(std::move(p));
        });
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        l.grid->SetSelection({{2, 4}});
        QCOMPARE(l.grid->RowRemoveSelection(), 1);
        // Left in place, the factory would hand a cancelled progress to the tests that follow.
        VProgress::SetFactory({});
        QCOMPARE(l.grid->Rows(), QStringLiteral("a c d e -"));
        QCOMPARE(l.Stored(), QStringLiteral("a c d e"));
    }

    void moves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("names");
        QTest::newRow("up") << 3 << int(VGridCore::cmdRowUp) << "a c b d e";
        QTest::newRow("down") << 3 << int(VGridCore::cmdRowDown) << "a b d c e";
        QTest::newRow("first up") << 1 << int(VGridCore::cmdRowUp) << "a b c d e";
        QTest::newRow("last down") << 5 << int(VGridCore::cmdRowDown) << "a b c d e";
        // Five entries make the append row number 6. It has no record, so there is nothing to
        // move.
        QTest::newRow("append row up") << 6 << int(VGridCore::cmdRowUp) << "a b c d e";
        // Moving right changes the level in a tree, and a list has no levels.
        QTest::newRow("tree command") << 3 << int(VGridCore::cmdRowRight) << "a b c d e";
    }
    void moves()
    {
        QFETCH(int, row);
        QFETCH(int, command);
        QFETCH(QString, names);
        ListDb l = make(QStringLiteral("mv.db"), abcde());
        l.grid->SetRecordset(l.table.get(), kAll);
        VSinkServer server;
        Listener listener;
        server.SinkAddClient(&listener);
        l.grid->SetSinkServer(&server);
        // The expected names also tell whether the command applies at all. If they are unchanged,
        // it must be reported as unavailable, do nothing when called and send no notice.
        const bool moves = names != QLatin1String("a b c d e");
        QCOMPARE(l.grid->OnRowCanCommand(command, row) != 0, moves);
        QCOMPARE(l.grid->OnRowCommand(command, row) != 0, moves);
        QCOMPARE(l.Stored(), names);
        QCOMPARE(l.grid->Rows(), names + QStringLiteral(" -"));
        QCOMPARE(listener.events.size(), moves ? 1 : 0);
        // Every case that moves something starts on row 3, so the focus has to follow "c" to its
        // new row.
        if (moves)
            QCOMPARE(l.grid->RowGetItem(l.grid->GetFocusRow())->name, QStringLiteral("c"));
    }

    // --- row transfer ---

    void copyBetweenDatabases_data()
    {
        QTest::addColumn<int>("effect");
        QTest::newRow("copy") << int(VGridDataObject::effectCopy);
        QTest::newRow("move from another database copies") << int(VGridDataObject::effectMove);
    }
    void copyBetweenDatabases()
    {
        QFETCH(int, effect);
        ListDb src = make(QStringLiteral("src.db"), {"s1", "s2", "s3"});
        ListDb dst = make(QStringLiteral("dst.db"), {"t1", "t2"});
        // Both grids need the same clipboard name: the receiver looks for the format that belongs
        // to its own name.
        src.grid->SetClipboardName(QStringLiteral("Voci"));
        dst.grid->SetClipboardName(QStringLiteral("Voci"));
        src.grid->SetRecordset(src.table.get(), kAll);
        dst.grid->SetRecordset(dst.table.get(), kAll);
        VGridDataObject data = copyRows(*src.grid, 2, 3);
        QVERIFY(data.HasFormat(dst.grid->GetClipboardMime()));
        // A grid with a clipboard name passes its rows in its own format only, unlike the unnamed
        // grid in rowsAsText(), which gives text.
        QVERIFY(!data.HasFormat(VGridDataObject::TextMime()));
        // Rows go in before the target row, here "t2".
        data.SetTargetRow(2);
        data.SetDropEffect(effect);
        QCOMPARE(dst.grid->RowDataLoad(data), effect);
        QCOMPARE(dst.Stored(), QStringLiteral("t1 s2 s3 t2"));
        QCOMPARE(dst.grid->Rows(), QStringLiteral("t1 s2 s3 t2 -"));
        // The source keeps its rows even when a move was asked for and reported as the effect.
        QCOMPARE(src.Stored(), QStringLiteral("s1 s2 s3"));
        // The id maps lead from the source rows to their copies.
        for (int r : {2, 3}) {
            const long oldId = src.grid->RowGetId(r);
            const long newId = dst.grid->maps.Get(QStringLiteral("Voce"), oldId);
            QVERIFY(newId != 0);
            QCOMPARE(dst.table->Get(newId)->name, src.table->Get(oldId)->name);
        }
        // The number that DataOpenSource() put in its context comes back to DataCloseSource(),
        // where the source recordset is released.
        QCOMPARE(dst.grid->closedWith, 7);
    }

    void moveInsideList()
    {
        ListDb l = make(QStringLiteral("self.db"), abcde());
        l.grid->SetClipboardName(QStringLiteral("Voci"));
        l.grid->SetRecordset(l.table.get(), kAll);
        VGridDataObject data = copyRows(*l.grid, 4, 5);
        // The target counts rows as they stand before the move: row 2 is "b", so "d" and "e" go in
        // front of it.
        data.SetTargetRow(2);
        data.SetDropEffect(VGridDataObject::effectMove);
        QCOMPARE(l.grid->RowDataLoad(data), int(VGridDataObject::effectMove));
        QCOMPARE(l.Stored(), QStringLiteral("a d e b c"));
        QCOMPARE(l.grid->Rows(), QStringLiteral("a d e b c -"));
    }

    void templateHooksTakeNothing()
    {
        ListDb l = make(QStringLiteral("tpl.db"), {"a", "b"});
        // A grid of the bare template, without the transfer hooks that EntryGrid overrides. It
        // recognises the format by the name but has no way to copy a row, so the load must return
        // 0 and leave the list alone.
        VGridDbList<EntryItem> plain;
        plain.SetClipboardName(QStringLiteral("Voci"));
        plain.SetRecordset(l.table.get(), kAll);
        l.grid->SetClipboardName(QStringLiteral("Voci"));
        l.grid->SetRecordset(l.table.get(), kAll);
        VGridDataObject data = copyRows(*l.grid, 1, 2);
        data.SetTargetRow(1);
        QCOMPARE(plain.RowDataLoad(data), 0);
        QCOMPARE(l.Stored(), QStringLiteral("a b"));
        // RowGetCount() counts the two entries without the append row, which RowGetTotal()
        // includes.
        QCOMPARE(plain.RowGetCount(), 2);
    }

    // Streams that are damaged or hostile are refused whole: nothing changes.
    void badStreamRefused_data()
    {
        QTest::addColumn<QByteArray>("tail"); // what follows the database and archive id
        QTest::newRow("negative id") << QByteArray::fromHex("01000000feffffff00000000");
        QTest::newRow("no end") << QByteArray::fromHex("01000000");
        // Two bytes, where an id takes four.
        QTest::newRow("cut id") << QByteArray::fromHex("0100");
    }
    void badStreamRefused()
    {
        QFETCH(QByteArray, tail);
        ListDb src = make(QStringLiteral("bs.db"), {"s1", "s2"});
        ListDb dst = make(QStringLiteral("bd.db"), {"t1"});
        src.grid->SetClipboardName(QStringLiteral("Voci"));
        dst.grid->SetClipboardName(QStringLiteral("Voci"));
        src.grid->SetRecordset(src.table.get(), kAll);
        dst.grid->SetRecordset(dst.table.get(), kAll);
        VGridDataObject data = copyRows(*src.grid, 1, 1);
        // Starts from a real copy, so the ids of database and archive at the front are valid and
        // the refusal can only come from the tail.
        QByteArray bytes = data.GetData(dst.grid->GetClipboardMime());
        bytes.chop(8); // the one id and the end
        bytes += tail;
        data.SetData(dst.grid->GetClipboardMime(), bytes);
        data.SetTargetRow(1);
        VPromptScript prompt;
        QCOMPARE(dst.grid->RowDataLoad(data), 0);
        // The user is told once, while the list and the grid stay as they were.
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(dst.Stored(), QStringLiteral("t1"));
        QCOMPARE(dst.grid->Rows(), QStringLiteral("t1 -"));
    }

    void cancelledCopyKeepsNothing()
    {
        ListDb src = make(QStringLiteral("cs.db"), {"s1", "s2", "s3"});
        ListDb dst = make(QStringLiteral("cd.db"), {"t1"});
        src.grid->SetClipboardName(QStringLiteral("Voci"));
        dst.grid->SetClipboardName(QStringLiteral("Voci"));
        src.grid->SetRecordset(src.table.get(), kAll);
        dst.grid->SetRecordset(dst.table.get(), kAll);
        // DataCopyItem() cancels at the third row, when s1 and s2 have already been added. Both
        // must be taken back, from the database and from the items the recordset has loaded, so
        // each is checked below.
        dst.grid->cancelAt = QStringLiteral("s3");
        VGridDataObject data = copyRows(*src.grid, 1, 3);
        data.SetTargetRow(1);
        QCOMPARE(dst.grid->RowDataLoad(data), 0);
        QCOMPARE(dst.Stored(), QStringLiteral("t1"));
        QCOMPARE(dst.table->Names(), QStringLiteral("t1"));
        QCOMPARE(dst.grid->Rows(), QStringLiteral("t1 -"));
    }

    void progressCancelKeepsRowsDone()
    {
        ListDb src = make(QStringLiteral("ps.db"), {"s1", "s2", "s3"});
        ListDb dst = make(QStringLiteral("pd.db"), {"t1"});
        src.grid->SetClipboardName(QStringLiteral("Voci"));
        dst.grid->SetClipboardName(QStringLiteral("Voci"));
        src.grid->SetRecordset(src.table.get(), kAll);
        dst.grid->SetRecordset(dst.table.get(), kAll);
        // Unlike a cancel from DataCopyItem(), which undoes the whole transfer, a cancel through
        // the progress keeps what is done: s1 is copied, s2 and s3 are not, and the result is
        // still a copy.
        VProgress::SetFactory([] {
            auto p = std::make_unique<VProgressHeadless>();
            p->Cancel();
            return std::unique_ptr<VProgress>(std::move(p));
        });
        VGridDataObject data = copyRows(*src.grid, 1, 3);
        // Row 2 is the append row of a list with one entry, so the copy goes after "t1".
        data.SetTargetRow(2);
        // Kept in a variable so that the factory is put back before the first check: a failing
        // QCOMPARE returns from the test at once.
        const int result = dst.grid->RowDataLoad(data);
        VProgress::SetFactory({});
        QCOMPARE(result, int(VGridDataObject::effectCopy));
        QCOMPARE(dst.Stored(), QStringLiteral("t1 s1"));
        QCOMPARE(dst.grid->Rows(), QStringLiteral("t1 s1 -"));
    }
};

VTEST_CLASS(tst_VGridDbList)
#include "tst_VGridDbList.moc"
