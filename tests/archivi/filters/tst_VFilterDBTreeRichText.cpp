#include "vtest.h"
#include "DBTreeFixture.h"
#include "VBreve.h"
#include "VEditorChange.h"
#include "VEditorDocument.h"
#include "VFilterDBRadio.h"
#include "VFilterDBRadioData.h"
#include "VMenuResource.h"
#include "VProgressHeadless.h"
#include <QtTest>

using namespace dbfixture;

namespace {

class BreveTree : public TracingTree {
public:
    int IsBreveSupported() override { return 1; }
};

QByteArray rtfOf(const QString &text)
{
    VEditorDocument doc;
    doc.Empty();
    doc.Add(text);
    return doc.Save();
}

QString textOf(const QByteArray &rtf)
{
    VEditorDocument doc;
    doc.Load(rtf);
    QStringList paragraphs;
    for (const VEditorParagraph &p : doc.GetParagraphs())
        paragraphs << p.GetText();
    return paragraphs.join(QLatin1Char('|'));
}

// A progress that the user stops after a number of steps.
class StoppingProgress : public VProgressHeadless {
public:
    explicit StoppingProgress(int steps) : m_steps(steps) {}
    bool StepIt() override
    {
        SetPos(GetPos() + 1);
        if (GetPos() >= m_steps)
            Cancel();
        return !CheckCancel();
    }

private:
    int m_steps;
};

// The categories of the sample, each with a rich description of its own.
struct Tree {
    Tree(const QString &path, TracingTree &filter, bool rtfColumn = true, int editable = 1)
    {
        db.Create(path);
        CreateTables(db);
        rs = std::make_unique<Categorie>(&db);
        rs->Open();
        s = Fill(*rs);
        for (long id : order())
            rs->SetRtf(id, rtfOf(description(id)));
        item = &filter;
        item->SetFilterData(&criteria, rs.get(), editable);
        item->SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                  rtfColumn ? QStringLiteral("DescrizioneRtf") : QString());
        pane.Add(7, item, QStringLiteral("Categorie"));
        item->Load();
    }
    // The records in table order: each parent, then its subtree.
    QList<long> order() const { return {s.edili, s.scavi, s.murature, s.mattoni, s.impianti, s.elettrici}; }
    static QString description(long id)
    {
        return QStringLiteral("Lavori  della voce %1. Con  posa in opera, oneri e magisteri per dare il lavoro finito.").arg(id);
    }
    QString rtf(long id)
    {
        rs->Move(id);
        return textOf(rs->GetFieldValue(QStringLiteral("DescrizioneRtf")).toByteArray());
    }
    QString text(long id)
    {
        rs->Move(id);
        return rs->GetFieldValue(QStringLiteral("Descrizione")).toString();
    }
    // The records whose rich description the command changed.
    QList<long> changed()
    {
        QList<long> ids;
        for (long id : order())
            if (rtf(id) != description(id))
                ids << id;
        return ids;
    }
    VdbDatabase db;
    std::unique_ptr<Categorie> rs;
    Sample s;
    VFilterTreeData criteria;
    TracingTree *item = nullptr;
    TestPane pane;
};

// The change wizard answered as a user who chose compaction in that scope;
// the captions of the change's text fields are kept.
void compactIn(int scope, QStringList *fields = nullptr)
{
    VEditorChange::SetRunner([scope, fields](VEditorChange &change) {
        if (fields)
            for (const VEditorChange::Element_t &e : change.GetElements())
                *fields << e.caption;
        change.m_nKind = VEditorChange::KindCompact;
        return change.EndWizard(true, scope);
    });
}

} // namespace

class tst_VFilterDBTreeRichText : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_file = 0;
    QString newPath() { return m_dir.filePath(QStringLiteral("testi%1.db").arg(++m_file)); }

private slots:
    void cleanup()
    {
        VEditorChange::SetRunner({});
        VBreve::SetRunner({});
        VProgress::SetFactory({});
    }

    // Both commands need a rich description and an editable item; the short
    // descriptions also a subclass that supports them.
    void availability_data()
    {
        QTest::addColumn<bool>("rtfColumn");
        QTest::addColumn<int>("editable");
        QTest::addColumn<bool>("breveSupported");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("breve");
        QTest::newRow("editable, supported") << true << 1 << true << 1 << 1;
        QTest::newRow("short descriptions not supported") << true << 1 << false << 1 << 0;
        QTest::newRow("no rich description") << false << 1 << true << 0 << 0;
        QTest::newRow("not editable") << true << 0 << true << 0 << 0;
    }

    void availability()
    {
        QFETCH(bool, rtfColumn);
        QFETCH(int, editable);
        QFETCH(bool, breveSupported);
        QFETCH(int, format);
        QFETCH(int, breve);
        BreveTree supported;
        TracingTree plain;
        Tree t(newPath(), breveSupported ? supported : plain, rtfColumn, editable);
        const VFilterNode scavi = t.item->GetRecordNode(qint32(t.s.scavi));
        QCOMPARE(t.item->RtfFormatAllFont(scavi, 0), format);
        QCOMPARE(t.item->Breve(scavi, 0), breve);
        if (!editable)
            return; // no node menu at all
        VMenuResource menu;
        QVERIFY(t.item->OnItemCommandLoadMenu(menu, VFilterDBTree::MenuId));
        QPoint point;
        t.item->OnItemCommandMenu(scavi, menu, point);
        QCOMPARE(bool(menu.FindCommand(VFilterDBTree::CmdRtfFormat)), bool(format));
        QCOMPARE(bool(menu.FindCommand(VFilterDBTree::CmdBreve)), bool(breve));
    }

    // On the top node every record changes, in table order, whatever the
    // user picked; on a record the user may keep to that one; a stop
    // leaves the records done so far changed and the rest untouched.
    void formatAllFont()
    {
        TracingTree filter;
        Tree t(newPath(), filter);
        QStringList fields;
        compactIn(VEditorChange::ScopeSelected, &fields);
        QCOMPARE(t.item->OnItemCommand(t.item->GetRootItem(), VFilterDBTree::CmdRtfFormat), 1);
        QCOMPARE(fields, QStringList{QStringLiteral("Categorie")});
        QCOMPARE(t.changed(), t.order());
        QCOMPARE(t.rtf(t.s.scavi), QStringLiteral("Lavori della voce %1. Con posa in opera, oneri e magisteri per dare il lavoro finito")
                                          .arg(t.s.scavi));
        QCOMPARE(t.text(t.s.scavi), QStringLiteral("Scavi")); // the change keeps the plain text

        Tree one(newPath(), filter);
        compactIn(VEditorChange::ScopeSelected);
        QCOMPARE(one.item->RtfFormatAllFont(one.item->GetRecordNode(qint32(one.s.murature)), 1), 1);
        QCOMPARE(one.changed(), QList<long>{one.s.murature});

        Tree stopped(newPath(), filter);
        compactIn(VEditorChange::ScopeAll);
        VProgress::SetFactory([] { return std::make_unique<StoppingProgress>(2); });
        QCOMPARE(stopped.item->RtfFormatAllFont(stopped.item->GetRecordNode(qint32(stopped.s.murature)), 1), 0);
        QCOMPARE(stopped.changed(), stopped.order().mid(0, 2));

        // A wizard the user cancels changes nothing.
        Tree cancelled(newPath(), filter);
        VEditorChange::SetRunner([](VEditorChange &change) { return change.EndWizard(false, 0); });
        QCOMPARE(cancelled.item->RtfFormatAllFont(cancelled.item->GetRootItem(), 1), 0);
        QVERIFY(cancelled.changed().isEmpty());
    }

    // The short descriptions of all records or of the chosen ones; the
    // plain-text column follows, cut to its size.
    void breve()
    {
        BreveTree filter;
        Tree t(newPath(), filter);
        VBreve::SetRunner([](VBreve &wizard) {
            wizard.m_bCharacters = 1;
            wizard.m_nCharacters = 30;
            wizard.m_bFullStop = 0;
            return wizard.Finish(VBreve::PageRule) ? 1 : 0;
        });
        VProgress::SetFactory([] { return std::make_unique<VProgressHeadless>(); });
        QCOMPARE(t.item->OnItemCommand(t.item->GetRootItem(), VFilterDBTree::CmdBreve), 1);
        QCOMPARE(t.changed(), t.order());
        QVERIFY(t.rtf(t.s.scavi).startsWith(QStringLiteral("{Breve}Lavori  della")));
        // The stored text is the marked part only (it ends at the second of
        // two blanks); the tree shows it at once.
        QCOMPARE(t.text(t.s.scavi), QStringLiteral("Lavori  della voce %1. Con ").arg(t.s.scavi));
        QCOMPARE(t.pane.GetItemText(t.item->GetRecordNode(qint32(t.s.scavi))),
                 QStringLiteral("01.01 - Lavori  della voce %1. Con ").arg(t.s.scavi));

        // A marked part longer than the column is cut to its size.
        Tree whole(newPath(), filter);
        VBreve::SetRunner([](VBreve &wizard) {
            wizard.m_bCharacters = 1;
            wizard.m_nCharacters = 200;
            wizard.m_bFullStop = 0;
            return wizard.Finish(VBreve::PageRule) ? 1 : 0;
        });
        QCOMPARE(whole.item->Breve(whole.item->GetRootItem(), 1), 1);
        const QString cut = whole.text(whole.s.scavi);
        QCOMPARE(cut.size(), 60);
        QVERIFY(cut.startsWith(QStringLiteral("Lavori  della voce")));

        // Chosen records only while the filter has some.
        Tree chosen(newPath(), filter);
        chosen.criteria.Set(qint32(chosen.s.impianti));
        chosen.criteria.Set(qint32(chosen.s.mattoni));
        VBreve::SetRunner([](VBreve &wizard) {
            if (!wizard.IsElementSelected())
                return 0;
            wizard.m_nScope = VBreve::Selected;
            return wizard.Finish(VBreve::PageRule) ? 1 : 0;
        });
        QCOMPARE(chosen.item->Breve(chosen.item->GetRootItem(), 1), 1);
        QCOMPARE(chosen.changed(), (QList<long>{chosen.s.mattoni, chosen.s.impianti}));
        QCOMPARE(chosen.text(chosen.s.scavi), QStringLiteral("Scavi"));
    }

    // A list of choices runs the same change, with no list of text fields.
    void radioFormatAllFont()
    {
        VdbDatabase db;
        db.Create(newPath());
        CreateTables(db);
        Categorie rs(&db, false);
        rs.Open();
        QList<long> ids;
        for (const char *code : {"A", "B"}) {
            ids << rs.Add(0, QString::fromLatin1(code), QStringLiteral("Voce"));
            rs.SetRtf(ids.last(), rtfOf(QStringLiteral("a  b")));
        }
        VFilterDBRadioData criteria;
        VFilterDBRadio radio;
        TestPane pane;
        ShowWithRtf(radio, criteria, rs, pane, 3, QStringLiteral("Voce"));
        QStringList fields;
        compactIn(VEditorChange::ScopeAll, &fields);
        QCOMPARE(radio.RtfFormatAllFont(radio.GetRecordNode(qint32(ids[1])), 1), 1);
        QVERIFY(fields.isEmpty());
        for (long id : ids) {
            rs.Move(id);
            QCOMPARE(textOf(rs.GetFieldValue(QStringLiteral("DescrizioneRtf")).toByteArray()), QStringLiteral("a b"));
        }
    }
};

VTEST_CLASS(tst_VFilterDBTreeRichText)
#include "tst_VFilterDBTreeRichText.moc"
