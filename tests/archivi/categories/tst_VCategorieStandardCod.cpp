/*
 * Checks category renumbering in two stages. The pattern tests parse a pattern into a row and
 * render codes for given sibling positions, without touching a table. The walk tests give each
 * tree level its own pattern, run Renumber on subdivision 2 and compare the whole tree as one
 * string. QtTest runs init before each data row, so the expected strings all start from the tree
 * built there: X(p q) Y(r) Z.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VCategorieStandardCod.h"
#include "VCategorieStandardTable.h"

#include "VdbDatabase.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"

#include <QtTest>
#include <memory>

namespace {

// "code(child child) code ..." of a subdivision, in tree order.
QString codTree(VCategorieStandardTable &t, VdbBookmark first)
{
    // GetNext moves along siblings and the recursion goes down from each one's first child. A leaf
    // gets no parentheses, so X with children p and q, followed by Z, reads "X(p q) Z".
    QStringList parts;
    for (VdbBookmark bm = first; !bm.IsNull(); bm = t.GetNext(bm)) {
        QString part = t.GetBufferedCodice(bm);
        const VdbBookmark child = t.GetFirstChild(bm);
        if (!child.IsNull())
            part += QLatin1Char('(') + codTree(t, child) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(' ');
}

// Parent 0 puts the category at the top level. The result of Update is the new id, which callers
// pass back as the parent of the next level.
long codAdd(VCategorieStandardTable &t, long parent, const QString &code)
{
    t.AddNewLast(parent);
    t.m_Codice = code;
    return t.Update();
}

} // namespace

// Renumbering of category codes: the pattern language and the walk.
class tst_VCategorieStandardCod : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_db = nullptr;

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("siblings");
        QTest::addColumn<QStringList>("codes");
        // Siblings count from 0, so position 0 gives the pattern's own starting code. The digits
        // set a minimum width: position 999 gives 1000 and is not cut to three characters.
        QTest::newRow("001") << "001" << QList<int>{0, 1, 2, 998, 999} << QStringList{"001", "002", "003", "999", "1000"};
        QTest::newRow("fixed then digits") << "\"C\"01" << QList<int>{0, 1} << QStringList{"C01", "C02"};
        // A # before the digit reserves a place filled with a blank until the number needs it:
        // position 8 gives "C 9", position 9 gives "C10".
        QTest::newRow("fixed then #1") << "\"C\"#1" << QList<int>{0, 8, 9} << QStringList{"C 1", "C 9", "C10"};
        QTest::newRow("##1") << "##1" << QList<int>{0, 9, 99, 999} << QStringList{"  1", " 10", "100", "1000"};
        // Letters run on like spreadsheet columns. There are 26 one-letter and 676 two-letter
        // codes, so ZZ is position 701 and AAA is 702.
        QTest::newRow("A") << "A" << QList<int>{0, 25, 26, 701, 702} << QStringList{"A", "Z", "AA", "ZZ", "AAA"};
        QTest::newRow("AA") << "AA" << QList<int>{0, 27} << QStringList{"AA", "BB"};
        QTest::newRow("a") << "a" << QList<int>{25, 26} << QStringList{"z", "aa"};
        // The letter is also the starting value: from b, position 24 reaches z and position 25
        // already needs two letters.
        QTest::newRow("b") << "b" << QList<int>{0, 24, 25} << QStringList{"b", "z", "aa"};
        QTest::newRow("quoted minus") << "\"1-\"A" << QList<int>{0, 1} << QStringList{"1-A", "1-B"};
        // Both counters advance together with the sibling, so the second code is 2B and not 1B.
        // The unquoted blank is dropped.
        QTest::newRow("blanks outside quotes") << "1 A" << QList<int>{0, 1} << QStringList{"1A", "2B"};
        QTest::newRow("blanks inside quotes") << "\"a b\"5" << QList<int>{0} << QStringList{"a b5"};
        QTest::newRow("digits after letters") << "A01" << QList<int>{0, 2} << QStringList{"A01", "C03"};
        QTest::newRow("unclosed quote") << "1\"x" << QList<int>{0} << QStringList{"1x"};
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, siblings);
        QFETCH(QStringList, codes);
        VCategorieStandardCodRowData row;
        row.pattern = pattern;
        // Starting from -1 shows that ParsePattern sets the position itself; for an accepted
        // pattern it ends at the pattern's length.
        int position = -1;
        QVERIFY(row.ParsePattern(position) > 0);
        QCOMPARE(position, int(pattern.size()));
        QStringList got;
        for (int n : siblings)
            got << row.RenderCode(n);
        QCOMPARE(got, codes);
    }

    void refusedPatterns_data()
    {
        // The position is the zero-based index of the refused character. In the last row the three
        // characters of the quoted x come first, so the question mark is at 3.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("position");
        QTest::newRow("minus outside quotes") << "1-A" << 1;
        QTest::newRow("# after a digit") << "1#" << 1;
        QTest::newRow("# after a letter") << "A#" << 1;
        QTest::newRow("other character") << "\"x\"?" << 3;
    }
    void refusedPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(int, position);
        VCategorieStandardCodRowData row;
        row.pattern = pattern;
        int at = -1;
        QCOMPARE(row.ParsePattern(at), 0);
        QCOMPARE(at, position);
    }

    void init()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
        VCategorieStandardTable t(m_db);
        // codAdd sets no subdivision, so the rows get theirs from the number the table was opened
        // with.
        t.Open(2);
        const long x = codAdd(t, 0, "X");
        codAdd(t, x, "p");
        codAdd(t, x, "q");
        const long y = codAdd(t, 0, "Y");
        codAdd(t, y, "r");
        codAdd(t, 0, "Z");
        // Another subdivision stays out of it.
        VCategorieStandardTable other(m_db);
        other.Open(3);
        codAdd(other, 0, "K");
    }
    void cleanup()
    {
        // The pointer comes from m_job, so it is cleared before the job database goes away.
        m_db = nullptr;
        m_job.reset();
    }

    void walk_data()
    {
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("level2");
        QTest::addColumn<bool>("parentCode");
        QTest::addColumn<bool>("oldCode");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("expected");
        QTest::newRow("level 1") << "001" << "" << false << false << QStringList() << "001(p q) 002(r) 003";
        // Level 2 starts again under each parent: p and q become 001A and 001B, then r becomes
        // 002A. The prefix is the parent's new code, so parents have to be renumbered before their
        // children.
        QTest::newRow("both levels with the parent's code")
            << "001" << "A" << true << false << QStringList() << "001(001A 001B) 002(002A) 003";
        QTest::newRow("old code behind") << "1" << "" << false << true << QStringList() << "1X(p q) 2Y(r) 3Z";
        // Categories left out do not use up a number. Y keeps its code and Z takes 002; p is
        // skipped, so q gets the first letter, A.
        QTest::newRow("selected only") << "001" << "A" << false << false << QStringList{"X", "Z", "q"}
                                       << "001(p A) Y(r) 002";
        // The fixed text already has 25 characters, so the digit after it is cut off. All three
        // top categories end up with the same code, and Renumber still returns 1.
        QTest::newRow("cut to the column") << "\"0123456789012345678901234\"1" << "" << false << false << QStringList()
                                           << "0123456789012345678901234(p q) 0123456789012345678901234(r) "
                                              "0123456789012345678901234";
    }
    void walk()
    {
        QFETCH(QString, level1);
        QFETCH(QString, level2);
        QFETCH(bool, parentCode);
        QFETCH(bool, oldCode);
        QFETCH(QStringList, selected);
        QFETCH(QString, expected);
        VCategorieStandardTable t(m_db);
        t.Open(2);
        VCategorieStandardCod cod(&t);
        cod.Init();
        QCOMPARE(cod.Rows().size(), 2);
        int at = 0;
        cod.Rows()[0].pattern = level1;
        cod.Rows()[0].oldCode = oldCode;
        cod.Rows()[0].ParsePattern(at);
        cod.Rows()[1].pattern = level2;
        // An empty pattern switches the level off, and its categories keep their codes.
        cod.Rows()[1].enabled = !level2.isEmpty();
        cod.Rows()[1].parentCode = parentCode;
        cod.Rows()[1].ParsePattern(at);
        QList<long> ids;
        // The ids are looked up before Renumber, while the old codes can still be found.
        for (const QString &code : selected)
            ids << t.GetId(t.FindCodice(code));
        cod.SetSelectedOnly(!selected.isEmpty());
        VProgressHeadless progress;
        QCOMPARE(cod.Renumber(ids, &progress), 1);
        QCOMPARE(codTree(t, t.VdbRecordset::GetFirst()), expected);
        // A second table reads the codes back from the database, so a change held just in the
        // memory of t would not pass.
        VCategorieStandardTable stored(m_db);
        stored.Open(2);
        QCOMPARE(codTree(stored, stored.VdbRecordset::GetFirst()), expected);
        VCategorieStandardTable other(m_db);
        other.Open(3);
        QCOMPARE(codTree(other, other.VdbRecordset::GetFirst()), QStringLiteral("K"));
    }

    // A failure on one category leaves every code as it was.
    void failureLeavesEveryCode()
    {
        // X and Y would become 001 and 002 before Z reaches 003 and the trigger aborts the update.
        // The test therefore fails unless the two earlier changes are undone, both in the open
        // table and in the database.
        m_db->Execute("CREATE TRIGGER refuse BEFORE UPDATE OF Codice ON CategorieStandard WHEN NEW.Codice = '003' "
                      "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
        VCategorieStandardTable t(m_db);
        t.Open(2);
        VCategorieStandardCod cod(&t);
        cod.Init();
        int at = 0;
        cod.Rows()[0].pattern = "001";
        cod.Rows()[0].ParsePattern(at);
        VPromptScript prompt;
        QCOMPARE(cod.Renumber({}, nullptr), 0);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(codTree(t, t.VdbRecordset::GetFirst()), QStringLiteral("X(p q) Y(r) Z"));
        VCategorieStandardTable stored(m_db);
        stored.Open(2);
        QCOMPARE(codTree(stored, stored.VdbRecordset::GetFirst()), QStringLiteral("X(p q) Y(r) Z"));
    }

    void stopKeepsWhatWasDone()
    {
        VCategorieStandardTable t(m_db);
        t.Open(2);
        VCategorieStandardCod cod(&t);
        cod.Init();
        int at = 0;
        cod.Rows()[0].pattern = "9";
        cod.Rows()[0].ParsePattern(at);
        VProgressHeadless progress;
        // Cancelled before the walk starts, so no code changes. Renumber still returns 1, which
        // sets a stop by the user apart from the 0 of a failed update.
        progress.Cancel();
        QCOMPARE(cod.Renumber({}, &progress), 1);
        QCOMPARE(codTree(t, t.VdbRecordset::GetFirst()), QStringLiteral("X(p q) Y(r) Z"));
    }
};

VTEST_CLASS(tst_VCategorieStandardCod)
#include "tst_VCategorieStandardCod.moc"
