/*
 * Tests a grid that shows database records as a tree, where only records under expanded parents
 * have rows. Each test calls build for a fresh nine-record file, loads it with TreeLoad under some
 * set of rights, and then expands, inserts, moves or removes rows. Results are often checked
 * twice: Rows() gives the visible codes in order, with "-" for the append row, and stored() gives
 * the tree as the table holds it, with children in brackets. The two differ whenever a branch is
 * closed. Edits reach the table when the focus leaves the row, so many tests move the focus before
 * they compare.
 */
#include "GridFixture.h"
#include "vtest.h"

#include "VProgressHeadless.h"

#include <QtTest>
#include <memory>

using namespace gridtest;

namespace {
// The "all rights" case compares this with RowGetAttrib() & 15, so the four flags have to fit in
// the low four bits.
constexpr unsigned kAll = VGridCore::attrEdit | VGridCore::attrRemove | VGridCore::attrAdd | VGridCore::attrMove;
}

// The tree grid: rows of the visible records, their tree words, expanding,
// and the editing operations that keep rows, recordset and table in step.
class tst_VGridDbTree : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<VdbDatabase> m_db;
    std::unique_ptr<NodeTable> m_table;
    std::unique_ptr<NodeGrid> m_grid;

    // A (a1, a2 (a21, a22), a3), B (b1), C
    void build(bool readOnly = false)
    {
        // The grid uses the table and the table uses the database, so they go in this order. The
        // database must be gone before its file is removed and written again.
        m_grid.reset();
        m_table.reset();
        m_db.reset();
        const QString path = m_dir.filePath(QStringLiteral("tree.db"));
        QFile::remove(path);
        {
            // A separate database object writes the records and closes at the end of the block, so
            // the file can be opened again below, read-only if asked.
            VdbDatabase db;
            db.Create(path);
            NodeTable::Create(db);
            NodeTable t(&db);
            t.Open(0);
            // Put takes the parent's id, with 0 for the top level, and returns the new id. A
            // parent therefore has to be stored before its children.
            const long a = t.Put(0, QStringLiteral("A"));
            t.Put(a, QStringLiteral("a1"));
            const long a2 = t.Put(a, QStringLiteral("a2"));
            t.Put(a2, QStringLiteral("a21"));
            t.Put(a2, QStringLiteral("a22"));
            t.Put(a, QStringLiteral("a3"));
            const long b = t.Put(0, QStringLiteral("B"));
            t.Put(b, QStringLiteral("b1"));
            t.Put(0, QStringLiteral("C"));
        }
        m_db = std::make_unique<VdbDatabase>();
        m_db->Open(path, readOnly ? VdbDatabase::flagReadOnly : 0);
        m_table = std::make_unique<NodeTable>(m_db.get());
        m_table->Open(0);
        m_grid = std::make_unique<NodeGrid>(*m_table);
    }
    // A failed QVERIFY in a helper returns only from the helper. The calling test runs on, and its
    // next comparison fails as well.
    void expand(const QString &code) { QVERIFY(m_grid->RowExpand(m_grid->RowOf(code), 1)); }
    // The table as stored, read again from the file.
    QString stored()
    {
        // A second recordset is opened so that the result comes from the database and not from
        // what m_table holds in memory. A row that is not saved yet does not appear here.
        NodeTable again(m_db.get());
        again.Open(0);
        return again.Shape();
    }

private slots:
    void loadFollowsRights_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<unsigned>("asked");
        QTest::addColumn<int>("attrib");
        QTest::addColumn<int>("total");
        // Total is the three top-level rows plus the append row, 3 + 1 = 4. Without the right to
        // add there is no append row and the total equals the count, as in the next two cases.
        QTest::newRow("all rights") << false << kAll << int(kAll) << 4;
        // All rights are asked for, but a read-only database leaves none of them.
        QTest::newRow("read-only database") << true << kAll << 0 << 3;
        QTest::newRow("edit only") << false << unsigned(VGridCore::attrEdit) << int(VGridCore::attrEdit) << 3;
    }
    void loadFollowsRights()
    {
        QFETCH(bool, readOnly);
        QFETCH(unsigned, asked);
        build(readOnly);
        QCOMPARE(m_grid->TreeLoad(m_table.get(), asked), 1);
        QFETCH(int, attrib);
        QCOMPARE(m_grid->RowGetAttrib() & 15, attrib);
        QCOMPARE(m_grid->RowGetCount(), 3);
        QFETCH(int, total);
        QCOMPARE(m_grid->RowGetTotal(), total);
    }

    void emptyAndUnbound()
    {
        build();
        m_db->Execute(QStringLiteral("DELETE FROM [Nodo]"));
        // The DELETE goes past the recordset, so it must be opened again to see the empty table.
        m_table->Open(0);
        QCOMPARE(m_grid->TreeLoad(m_table.get(), VGridCore::attrAdd), 1);
        QCOMPARE(m_grid->RowGetCount(), 0);
        QCOMPARE(m_grid->RowGetTotal(), 1);
        QCOMPARE(m_grid->Rows(), QStringLiteral("-"));
        // The append row takes its tree word from the row above. With no row above, the word is 0.
        QCOMPARE(m_grid->OnTreeGetAttrib(1), 0);
        // A null recordset unbinds the grid: even with 15 asked for, no rights and no append row
        // remain.
        QCOMPARE(m_grid->TreeLoad(nullptr, 15), 0);
        QCOMPARE(m_grid->RowGetTotal(), 0);
        QCOMPARE(m_grid->RowGetAttrib() & 15, 0);
    }

    void filterAsksTopLevelOnly()
    {
        build();
        m_grid->hidden = {QStringLiteral("B"), QStringLiteral("a1")};
        // A is marked as expanded before the load, so its children appear without a call to
        // RowExpand. Both B and a1 are on the hidden list, but only B drops out, because the
        // filter is not asked about children.
        m_table->SetViewAttrib(m_table->GetBookmark(m_table->IdOf(QStringLiteral("A"))), NodeGrid::attrExpanded);
        m_grid->TreeLoad(m_table.get(), 0);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a2 a3 C"));
    }

    void expandAndCollapse()
    {
        build();
        m_grid->TreeLoad(m_table.get(), 0);
        // The record exists, but a21 has no row while its parents are closed, so the search gives
        // rowNone.
        QCOMPARE(m_grid->TreeFindRow(m_table->Get(m_table->IdOf(QStringLiteral("a21")))), int(VGridCore::rowNone));
        expand(QStringLiteral("A"));
        expand(QStringLiteral("a2"));
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a2 a21 a22 a3 B C"));
        // Collapsing A keeps a2's mark: expanding A again shows a2 open.
        QVERIFY(m_grid->RowCollapse(1, 1));
        QCOMPARE(m_grid->Rows(), QStringLiteral("A B C"));
        expand(QStringLiteral("A"));
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a2 a21 a22 a3 B C"));
        QVERIFY(!m_grid->RowCanExpand(m_grid->RowOf(QStringLiteral("C"))));
        // Unlike RowCollapse on A above, this also clears the mark of a2, so expanding A
        // afterwards shows a2 closed.
        m_grid->RowCollapseAll(1);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A B C"));
        expand(QStringLiteral("A"));
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a2 a3 B C"));
        // Opens branches at every level, B included, which is why b1 appears for the first time.
        m_grid->RowExpandAll(1);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a2 a21 a22 a3 B b1 C"));
    }

    void treeWords()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        m_grid->RowExpandAll(1);
        const int a21 = m_grid->OnTreeGetAttrib(m_grid->RowOf(QStringLiteral("a21")));
        // The low byte is the level counted from 0: A is 0, a2 is 1 and a21 is 2.
        QCOMPARE(a21 & 0xFF, 2);
        QVERIFY(a21 & (1 << 17)); // a2 has a next sibling
        // Bit 16 stands for level 0 and stays clear although A is followed by B and C. Bit 17, for
        // a2 at level 1, is set.
        QVERIFY(!(a21 & (1 << 16)));
        QVERIFY(a21 & VGridCore::treeLineBelow);
        const int a22 = m_grid->OnTreeGetAttrib(m_grid->RowOf(QStringLiteral("a22")));
        QVERIFY(!(a22 & VGridCore::treeLineBelow));
        const int a = m_grid->OnTreeGetAttrib(1);
        // The comparison is exact, so a top-level row has level 0 and no treeLineBelow, even with
        // B after it.
        QCOMPARE(a, int(VGridCore::treeExpanded | VGridCore::treeHasChildren));
        // The append row borrows the word of the row above, without its own bits.
        QCOMPARE(m_grid->OnTreeGetAttrib(m_grid->RowGetAppend()), m_grid->OnTreeGetAttrib(m_grid->RowGetCount()) & ~0x300);
        // Below a last child the append row is drawn as its sibling, and its
        // line ends at its own connector: nothing follows it.
        m_db->Execute(QStringLiteral("DELETE FROM [Nodo] WHERE [Codice]='C'"));
        // With C gone, B is the last top-level record. Once B is expanded, b1 is the last row and
        // the append row sits below a child.
        m_table->Open(0);
        m_grid->TreeLoad(m_table.get(), kAll);
        expand(QStringLiteral("B"));
        // No record follows b1, yet it has a line below, because the append row counts as its next
        // sibling.
        QVERIFY(m_grid->OnTreeGetAttrib(m_grid->RowOf(QStringLiteral("b1"))) & VGridCore::treeLineBelow);
        const int append = m_grid->OnTreeGetAttrib(m_grid->RowGetAppend());
        QCOMPARE(append & 0xFF, 1);
        QVERIFY(!(append & VGridCore::treeLineBelow));
    }

    void insertPosition_data()
    {
        QTest::addColumn<bool>("dropC");
        QTest::addColumn<QString>("expand");
        QTest::addColumn<QString>("at"); // code of the row inserted at; "" = the append row
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("rows");
        // Flag 4 makes RowAdd create the record at once; with 0 the row stays only in the grid
        // until it is saved. The expected rows end with "-" because the append row stays last.
        QTest::newRow("before a top-level row") << false << "" << "B" << 4 << "A(a1 a2(a21 a22) a3) new B(b1) C" << "A new B C -";
        QTest::newRow("first row") << false << "" << "A" << 4 << "new A(a1 a2(a21 a22) a3) B(b1) C" << "new A B C -";
        // The row above a1 is its open parent A, so the new record becomes A's first child.
        QTest::newRow("below an expanded node") << false << "A" << "a1" << 4 << "A(new a1 a2(a21 a22) a3) B(b1) C"
                                                << "A new a1 a2 a3 B C -";
        // The position follows the row above, not the row inserted at. With A open, the row above
        // B is a3, so the new record joins a3 under A instead of standing before B at the top
        // level.
        QTest::newRow("after the last child") << false << "A" << "B" << 4 << "A(a1 a2(a21 a22) a3 new) B(b1) C"
                                              << "A a1 a2 a3 new B C -";
        QTest::newRow("append row after top level") << false << "" << "" << 0 << "A(a1 a2(a21 a22) a3) B(b1) C new"
                                                    << "A B C new -";
        // C is dropped so that b1 is the last row. The append row then creates a sibling of b1
        // under B, not a top-level record.
        QTest::newRow("append row after a child") << true << "B" << "" << 0 << "A(a1 a2(a21 a22) a3) B(b1 new)"
                                                  << "A B b1 new -";
        QTest::newRow("without record, saved later") << false << "" << "B" << 0 << "A(a1 a2(a21 a22) a3) new B(b1) C"
                                                     << "A new B C -";
    }
    void insertPosition()
    {
        QFETCH(QString, expand);
        QFETCH(QString, at);
        QFETCH(int, flags);
        build();
        QFETCH(bool, dropC);
        if (dropC) {
            m_db->Execute(QStringLiteral("DELETE FROM [Nodo] WHERE [Codice]='C'"));
            m_table->Open(0);
        }
        m_grid->TreeLoad(m_table.get(), kAll);
        if (!expand.isEmpty())
            this->expand(expand);
        int row = at.isEmpty() ? m_grid->RowGetAppend() : m_grid->RowOf(at);
        if (flags & 4) {
            QCOMPARE(m_grid->RowAdd(row, 1, flags), 1);
            // Name the created record so that the shape shows it.
            m_grid->RowGetItem(row)->code = QStringLiteral("new");
            m_db->Execute(QStringLiteral("UPDATE [Nodo] SET [Codice]='new' WHERE [Id]=?"), {qlonglong(m_grid->RowGetId(row))});
        } else {
            // The append row is already there to be typed into. Any other position first needs a
            // row from RowAdd, which is new and not yet in the table.
            if (!at.isEmpty()) {
                QCOMPARE(m_grid->RowAdd(row, 1, 0), 1);
                QVERIFY(m_grid->RowGetState(row, VGridCore::stateNew));
                QVERIFY(!stored().contains(QStringLiteral("new")));
            }
            QVERIFY(m_grid->MoveFocus(row, 0));
            QVERIFY(m_grid->CellSetEdit(row, 0, QStringLiteral("new")));
            // Taking the focus off every row saves the pending one. Until then stored() would not
            // contain it.
            QVERIFY(m_grid->MoveFocus(VGridCore::rowNone, VGridCore::rowNone));
        }
        QFETCH(QString, shape);
        QCOMPARE(stored(), shape);
        QFETCH(QString, rows);
        QCOMPARE(m_grid->Rows(), rows);
    }

    void addChildOfLeaf()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        const int c = m_grid->RowOf(QStringLiteral("C"));
        QVERIFY(m_grid->MoveFocus(c, 0));
        QVERIFY(m_grid->OnRowCanCommand(VGridCore::cmdRowAddSub, c));
        QVERIFY(m_grid->OnRowCommand(VGridCore::cmdRowAddSub, c));
        QCOMPARE(m_grid->GetFocusRow(), c + 1);
        // C was a leaf. It has to be opened by the command, or the new child would have no row for
        // the focus to go to.
        QVERIFY(m_grid->IsExpanded(m_grid->RowGetBookmark(c)));
        QVERIFY(m_grid->CellSetEdit(c + 1, 0, QStringLiteral("c1")));
        // Leaving the row stores c1 with C as its parent.
        QVERIFY(m_grid->MoveFocus(1, 0));
        QCOMPARE(stored(), QStringLiteral("A(a1 a2(a21 a22) a3) B(b1) C(c1)"));
    }

    void appendRowBecomesRecord()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        const int append = m_grid->RowGetAppend();
        QVERIFY(m_grid->MoveFocus(append, 0));
        QVERIFY(m_grid->CellSetEdit(append, 0, QStringLiteral("D")));
        QVERIFY(m_grid->MoveFocus(1, 0));
        // The old append row now holds D, and a fresh one follows it for the next record.
        QCOMPARE(m_grid->Rows(), QStringLiteral("A B C D -"));
        QCOMPARE(stored(), QStringLiteral("A(a1 a2(a21 a22) a3) B(b1) C D"));
    }

    // A value the table refuses keeps the focus on the row and stores nothing.
    void refusedSaveKeepsFocus()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        VPromptScript prompt;
        const int append = m_grid->RowGetAppend();
        QVERIFY(m_grid->MoveFocus(append, 1));
        // RAISE(ABORT) makes SQLite undo the INSERT and report an error, so the refusal comes from
        // the database and not from a column. It applies to the code X only.
        m_db->Execute(QStringLiteral("CREATE TRIGGER [NoX] BEFORE INSERT ON [Nodo] WHEN NEW.[Codice]='X' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(m_grid->CellSetEdit(append, 0, QStringLiteral("X")));
        // The typed value was accepted by the cell; the save fails when the focus tries to leave,
        // so the move returns 0.
        QCOMPARE(m_grid->MoveFocus(1, 0), 0);
        QCOMPARE(m_grid->GetFocusRow(), append);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(m_grid->RowGetState(append, VGridCore::stateModified));
        QCOMPARE(stored(), QStringLiteral("A(a1 a2(a21 a22) a3) B(b1) C"));
        // Still the nine records of build: the failed insert leaves no extra entry in the
        // recordset.
        QCOMPARE(m_table->GetCount(), 9);
        // The row is still being edited, so a code the trigger lets through is saved by the next
        // move.
        QVERIFY(m_grid->CellSetEdit(append, 0, QStringLiteral("Y")));
        QVERIFY(m_grid->MoveFocus(1, 0));
        QCOMPARE(stored(), QStringLiteral("A(a1 a2(a21 a22) a3) B(b1) C Y"));
    }

    void moves_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("rows");
        const QString same = QStringLiteral("A(a1 a2(a21 a22) a3) B(b1) C");
        // A record moves among its siblings with its whole subtree: a2 passes a1 and takes a21 and
        // a22 along.
        QTest::newRow("up") << "a2" << int(VGridCore::cmdRowUp) << true << "A(a2(a21 a22) a1 a3) B(b1) C"
                            << "A a2 a21 a22 a1 a3 B C";
        QTest::newRow("first child up") << "a1" << int(VGridCore::cmdRowUp) << false << same << "A a1 a2 a21 a22 a3 B C";
        QTest::newRow("down") << "a2" << int(VGridCore::cmdRowDown) << true << "A(a1 a3 a2(a21 a22)) B(b1) C"
                              << "A a1 a3 a2 a21 a22 B C";
        QTest::newRow("last child down") << "a3" << int(VGridCore::cmdRowDown) << false << same << "A a1 a2 a21 a22 a3 B C";
        // The record leaves its parent and becomes the parent's next sibling. Thus a21 comes after
        // a2, whose remaining child a22 is listed between them.
        QTest::newRow("left") << "a21" << int(VGridCore::cmdRowLeft) << true << "A(a1 a2(a22) a21 a3) B(b1) C"
                              << "A a1 a2 a22 a21 a3 B C";
        QTest::newRow("top-level left") << "B" << int(VGridCore::cmdRowLeft) << false << same << "A a1 a2 a21 a22 a3 B C";
        // The record becomes the last child of the sibling before it. Here a3 goes under a2, after
        // a22, so the visible order stays the same and only the shape shows the move.
        QTest::newRow("right under an open node") << "a3" << int(VGridCore::cmdRowRight) << true
                                                  << "A(a1 a2(a21 a22 a3)) B(b1) C" << "A a1 a2 a21 a22 a3 B C";
        // B is closed when C moves into it and is opened by the move. Otherwise the moved row,
        // which must hold the focus, would vanish.
        QTest::newRow("right under a closed node") << "C" << int(VGridCore::cmdRowRight) << true
                                                   << "A(a1 a2(a21 a22) a3) B(b1 C)" << "A a1 a2 a21 a22 a3 B b1 C";
    }
    void moves()
    {
        QFETCH(QString, code);
        QFETCH(int, command);
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        expand(QStringLiteral("A"));
        expand(QStringLiteral("a2"));
        const int row = m_grid->RowOf(code);
        QFETCH(bool, allowed);
        // A move that is not allowed is only asked about, not run. The comparisons below then
        // check that asking changed nothing.
        QCOMPARE(m_grid->OnRowCanCommand(command, row) != 0, allowed);
        if (allowed) {
            QVERIFY(m_grid->OnRowCommand(command, row));
            // The row number may change with the move, so the record is found through the focus
            // and recognised by its code.
            QCOMPARE(m_grid->RowGetItem(m_grid->GetFocusRow())->code, code);
        }
        QFETCH(QString, shape);
        QCOMPARE(stored(), shape);
        QFETCH(QString, rows);
        QCOMPARE(m_grid->Rows(), rows + QStringLiteral(" -"));
    }

    void removeTakesVisibleSubtree()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        expand(QStringLiteral("A"));
        expand(QStringLiteral("a2"));
        VPromptScript prompt;
        // The answer has to be queued before the removal starts, because the question comes up
        // inside RowRemoveSelection.
        prompt.Answer(VPrompt::IDYES);
        m_grid->SetSelection({{m_grid->RowOf(QStringLiteral("a2")), m_grid->RowOf(QStringLiteral("a2"))}});
        // Only a2 is selected, but its visible children go with it: a2, a21 and a22 make 3.
        QCOMPARE(m_grid->RowRemoveSelection(), 3);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 a3 B C -"));
        QCOMPARE(stored(), QStringLiteral("A(a1 a3) B(b1) C"));
    }

    // A deletion refused in the middle of a selection: the rows before and
    // after it go, it stays.
    void refusedRemovalSplitsRuns()
    {
        build();
        // The table refuses to delete a2, which lies between a1 and a3 in the selection.
        m_table->refuse = {QStringLiteral("a2")};
        m_grid->TreeLoad(m_table.get(), kAll);
        expand(QStringLiteral("A"));
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        m_grid->SetSelection({{m_grid->RowOf(QStringLiteral("a1")), m_grid->RowOf(QStringLiteral("a3"))}});
        // Counts the rows really removed, a1 and a3. The refused a2 keeps its place and its stored
        // children a21 and a22.
        QCOMPARE(m_grid->RowRemoveSelection(), 2);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a2 B C -"));
        QCOMPARE(stored(), QStringLiteral("A(a2(a21 a22)) B(b1) C"));
        // The progress object must be released even when part of the removal was refused.
        QVERIFY(!m_grid->GetRemoveProgress());
    }

    void cancelStopsRemoval()
    {
        build();
        m_grid->TreeLoad(m_table.get(), kAll);
        // The factory hands out a progress object that is cancelled from the start, so the removal
        // meets the cancel at its first check.
        VProgress::SetFactory([] {
            auto p = std::make_unique<VProgressHeadless>();
            p->Cancel();
            return std::unique_ptr<VProgress>(std::move(p));
        });
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        m_grid->SetSelection({{1, 3}});
        // One row is removed before the cancel takes effect. A is closed, so it counts as 1, but
        // its five descendants leave the table with it. B and C were selected too and stay.
        QCOMPARE(m_grid->RowRemoveSelection(), 1);
        // The factory is set on the class and not on this grid, so it is cleared to keep later
        // tests from getting cancelled progress.
        VProgress::SetFactory({});
        QCOMPARE(m_grid->Rows(), QStringLiteral("B C -"));
        QCOMPARE(stored(), QStringLiteral("B(b1) C"));
    }

    void pasteOfOwnFormatChangesNothing()
    {
        build();
        // The name is set before the load, and the check below expects attrData among the rights
        // the load leaves.
        m_grid->SetClipboardName(QStringLiteral("LumoArticoli"));
        m_grid->TreeLoad(m_table.get(), kAll);
        QVERIFY(m_grid->RowGetAttrib() & VGridCore::attrData);
        VGridDataObject data;
        // The data carries the grid's own MIME type, so it is offered as rows of this grid.
        // RowDataLoad must return 0 and add nothing.
        data.SetData(m_grid->GetClipboardMime(), QByteArray("xxxx"));
        data.SetTargetRow(1);
        QCOMPARE(m_grid->RowDataLoad(data), 0);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A B C -"));
    }
};

VTEST_CLASS(tst_VGridDbTree)
#include "tst_VGridDbTree.moc"
