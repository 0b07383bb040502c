/*
 * Runs the commands that change or mark the rich text of many records, over a tree held in memory.
 * Records logs the id of each Write, so the tests prove which records were saved and in what
 * order, besides the texts themselves. FormatAllFont would ask the user through the wizard; a
 * runner set on VEditorChange answers in its place and must be set before the command is called.
 */
#include "vtest.h"
#include "TextFixtures.h"
#include "VEditorChange.h"
#include "VEditorDocument.h"
#include "VException.h"
#include "VProgressHeadless.h"
#include "VRichTextCommands.h"
#include "VRichTextRecords.h"

#include <QMap>
#include <QtTest>

namespace {

QString textOf(const QByteArray &rtf)
{
    return paragraphsOf(rtf).join(QLatin1Char(' '));
}

// Records of a tree in memory; a record can be made to fail.
class Records : public VRichTextRecords {
public:
    QList<qint32> ids;
    QMap<qint32, QByteArray> rtf;
    QMap<qint32, QString> text;
    bool textColumn = true;
    // Size of the text column; -1 means no limit.
    int limit = -1;
    qint32 failing = -1;
    QList<qint32> written;

    void add(qint32 id, const QString &t)
    {
        ids.append(id);
        rtf[id] = rtfOf({t});
        text[id] = t;
    }
    QList<qint32> GetIds() override { return ids; }
    QByteArray ReadRtf(qint32 id) override
    {
        // Throws as a lost record would, to show that a loop goes on after it.
        if (id == failing)
            throw VException(QStringLiteral("record perso"));
        return rtf.value(id);
    }
    bool HasTextColumn() override { return textColumn; }
    QString ReadText(qint32 id) override { return text.value(id); }
    int GetTextLimit() override { return limit; }
    // A null t means there is no plain text to store; the rich text is stored and the id logged
    // all the same.
    void Write(qint32 id, const QByteArray &r, const QString *t) override
    {
        rtf[id] = r;
        if (t)
            text[id] = *t;
        written.append(id);
    }
};

// The wizard answered as a user who finished it with that scope.
void askWith(VEditorChange &, int scope)
{
    // The scope is captured by value, since the runner is called after this function has returned.
    // The runner belongs to the class and not to one change, so the first argument stays unnamed.
    VEditorChange::SetRunner([scope](VEditorChange &c) { return c.EndWizard(true, scope); });
}

} // namespace

class tst_VRichTextCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, so no runner is inherited by the next one.
    void cleanup() { VEditorChange::SetRunner({}); }

    // On the top node there is no choice of one record: every record
    // changes; on a record the user may take that one only.
    void formatAllFont()
    {
        Records records;
        records.add(1, QStringLiteral("uno  due."));
        records.add(2, QStringLiteral("tre  quattro."));
        VEditorChange change;
        change.m_nKind = VEditorChange::KindCompact;
        // Asks for the selected record although the top node offers none; the scope then falls
        // back to all.
        askWith(change, VEditorChange::ScopeSelected);
        QCOMPARE(VRichTextCommands::FormatAllFont(records, 0, QStringLiteral("Capitoli"), change), 1);
        QVERIFY(!change.HasSelection());
        QCOMPARE(records.written, (QList<qint32>{1, 2}));
        QCOMPARE(textOf(records.rtf[2]), QStringLiteral("tre quattro"));

        Records one;
        one.add(1, QStringLiteral("a  b"));
        one.add(2, QStringLiteral("c  d"));
        VEditorChange selected;
        selected.m_nKind = VEditorChange::KindCompact;
        // The same answer, now on record 2, which does count as a selection; the runner set above
        // is still in force.
        QCOMPARE(VRichTextCommands::FormatAllFont(one, 2, QStringLiteral("Capitoli"), selected), 1);
        QCOMPARE(one.written, (QList<qint32>{2}));
        QCOMPARE(selected.GetElements().first().caption, QStringLiteral("Capitoli"));
    }

    void formatCancelledOrStopped()
    {
        Records records;
        for (int i = 1; i <= 4; ++i)
            records.add(i, QStringLiteral("x  %1").arg(i));
        VEditorChange change;
        change.m_nKind = VEditorChange::KindCompact;
        // A runner that gives 0 stands for a cancelled wizard: the command ends before the first
        // write.
        VEditorChange::SetRunner([](VEditorChange &) { return 0; });
        QCOMPARE(VRichTextCommands::FormatAllFont(records, 0, QString(), change), 0);
        QVERIFY(records.written.isEmpty());

        askWith(change, VEditorChange::ScopeAll);
        VProgress::Factory old = VProgress::SetFactory([] { return std::make_unique<StoppingProgress>(2); });
        // The result is 0 as for a cancel, yet records 1 and 2 are already written and stay so.
        QCOMPARE(VRichTextCommands::FormatAllFont(records, 0, QString(), change), 0);
        VProgress::SetFactory(old);
        QCOMPARE(records.written, (QList<qint32>{1, 2}));
        QCOMPARE(textOf(records.rtf[3]), QStringLiteral("x  3"));
    }

    // The plain text follows the marked rich text: whole for a long-text
    // column, cut to the size of another.
    void breveText_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("length");
        // The first sentence has 42 characters with its stop; the rest, outside the marks, is not
        // in the plain text.
        QTest::newRow("long text") << -1 << 42;
        QTest::newRow("sized column") << 20 << 20;
    }

    void breveText()
    {
        QFETCH(int, limit);
        QFETCH(int, length);
        Records records;
        records.limit = limit;
        records.add(1, QStringLiteral("Muratura in blocchi di laterizio portante. Con malta."));
        VRichTextBreve breve(records);
        breve.DoBreveRecord(1);
        QVERIFY(textOf(records.rtf[1]).startsWith(QStringLiteral("{Breve}Muratura")));
        QCOMPARE(records.text[1].size(), length);
        QVERIFY(!records.text[1].contains(QLatin1Char('{')));
    }

    // Only the chosen records while the filter is applied; none when
    // nothing is chosen; an unchanged text is not written; a failing
    // record is skipped.
    void breveLoops()
    {
        Records records;
        records.add(1, QStringLiteral("uno. a"));
        records.add(2, QStringLiteral("{breve}due{fine breve}. b"));
        records.add(3, QStringLiteral("tre. c"));
        records.add(4, QStringLiteral("quattro. d"));
        records.failing = 3;
        // Declared before breve, whose function holds a reference to it, and filled later to
        // change the choice between loops.
        QSet<qint32> chosen;
        VRichTextBreve breve(records);
        breve.m_isApplied = [] { return false; };
        breve.m_isChosen = [&chosen](qint32 id) { return chosen.contains(id); };
        QCOMPARE(breve.IsElementSelected(), 0);

        VProgressHeadless progress;
        breve.LoopSelected(progress);
        QVERIFY(records.written.isEmpty());

        chosen = {1, 2};
        breve.LoopSelected(progress);
        // 2 was chosen too, but its old mark makes DoBreve refuse it, so it is not written.
        QCOMPARE(records.written, (QList<qint32>{1}));

        records.written.clear();
        breve.LoopAll(progress);
        // 1 now has the mark of the loop before, 2 had one from the start and 3 throws; the loop
        // still gets to 4.
        QCOMPARE(records.written, (QList<qint32>{4}));
    }
};

VTEST_CLASS(tst_VRichTextCommands)
#include "tst_VRichTextCommands.moc"
