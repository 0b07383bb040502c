/*
 * Tests a filter item that shows a flat record table as radio buttons, and the data side of the
 * copy wizard without its dialog. The radio tests each build a Radio over a new database file, act
 * through the item or the pane, and then compare the criteria, the captions shown and the table.
 * The wizard test marks rows in a recordset, has the wizard build its item tree from them, and
 * checks stepping and ticking on that tree.
 */
#include "vtest.h"
#include "DBTreeFixture.h"
#include "VArchiviResource.h"
#include "VFilterDBRadio.h"
#include "VPromptScript.h"
#include "VdbCopyWizard.h"
#include <QtTest>

using namespace dbfixture;

class tst_VFilterDBRadio : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Raised before each use, so the radio tests get different file names in the one shared
    // directory.
    int m_file = 0;

    struct Radio {
        explicit Radio(const QString &path)
        {
            db.Create(path);
            CreateTables(db);
            rs = std::make_unique<Categorie>(&db, false);
            rs->Open();
            // The ids are kept in insertion order, so ids[0] is record A and ids[2] is record C.
            for (const char *code : {"A", "B", "C"})
                ids.append(qint32(rs->Add(0, QString::fromLatin1(code), QStringLiteral("Voce ") + QLatin1String(code))));
            // Load comes last, because the nodes it inserts go into the pane and take their
            // captions from the columns set here.
            item.SetFilterData(&criteria, rs.get(), 1);
            item.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"), QString());
            pane.Add(3, &item, QStringLiteral("Voce"));
            item.Load();
        }
        QStringList Captions() const
        {
            QStringList captions;
            for (VFilterNode n = pane.GetChildItem(item.GetRootItem()); n; n = pane.GetNextSiblingItem(n))
                captions << pane.GetItemText(n);
            return captions;
        }
        // Members are destroyed in reverse order: the pane goes before the item, and the recordset
        // before the database it was opened on. Keep that order when adding members.
        VdbDatabase db;
        std::unique_ptr<Categorie> rs;
        VFilterDBRadioData criteria;
        VFilterDBRadio item;
        TestPane pane;
        QList<qint32> ids;
    };

private slots:
    // The first record is chosen on load and again when the chosen one goes.
    void alwaysAChoice()
    {
        Radio r(m_dir.filePath(QStringLiteral("radio%1.db").arg(++m_file)));
        QCOMPARE(r.criteria.m_nId, r.ids[0]);
        QCOMPARE(r.item.IsApplied(), 1);
        QCOMPARE(r.pane.changes(), 1);
        QString tooltip;
        r.item.GetTooltip(tooltip);
        QCOMPARE(tooltip, QStringLiteral("Voce: A - Voce A"));
        r.pane.ClickButton(r.item.GetRecordNode(r.ids[1]));
        QCOMPARE(r.criteria.m_nId, r.ids[1]);
        VPromptScript prompt;
        // The answer is queued first, because the question comes up inside DeleteItem.
        prompt.Answer(VPrompt::IDOK);
        QCOMPARE(r.item.DeleteItem(r.item.GetRecordNode(r.ids[1]), 1), 1);
        // B was the chosen record; the choice falls back to the first one, A, and not to its
        // neighbour C.
        QCOMPARE(r.criteria.m_nId, r.ids[0]);
        QCOMPARE(r.Captions(), (QStringList{QStringLiteral("A - Voce A"), QStringLiteral("C - Voce C")}));
    }

    // Moving up and down; down from the last is unavailable.
    void moves()
    {
        Radio r(m_dir.filePath(QStringLiteral("radio%1.db").arg(++m_file)));
        // With a last argument of 0 the call only asks whether the move is available; with 1 it
        // carries it out.
        QCOMPARE(r.item.MoveItem(r.item.GetRecordNode(r.ids[2]), VFilterDBRadio::MoveDown, 0), 0);
        QCOMPARE(r.item.MoveItem(r.item.GetRecordNode(r.ids[1]), VFilterDBRadio::MoveUp, 1), 1);
        QCOMPARE(r.Captions(), (QStringList{QStringLiteral("B - Voce B"), QStringLiteral("A - Voce A"),
                                            QStringLiteral("C - Voce C")}));
        QCOMPARE(r.item.MoveItem(r.item.GetRecordNode(r.ids[0]), VFilterDBRadio::MoveDown, 1), 1);
        QCOMPARE(r.Captions(), (QStringList{QStringLiteral("B - Voce B"), QStringLiteral("C - Voce C"),
                                            QStringLiteral("A - Voce A")}));
        // The captions come from the pane; this checks that the table holds the same order.
        QCOMPARE(r.rs->Outline(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    }

    // Stepping through the copy wizard in pre-order; unticking a top item
    // takes its subtree out, ticking a grandchild ticks its ancestors.
    void copyWizardItems()
    {
        VdbDatabase db;
        db.Create(m_dir.filePath(QStringLiteral("wizard.db")));
        CreateTables(db);
        Categorie rs(&db);
        rs.Open();
        const Sample s = Fill(rs);
        rs.SetSelected(rs.GetBookmark(s.edili));
        rs.SetSelected(rs.GetBookmark(s.elettrici));
        VdbCopyWizard wizard;
        wizard.LoadData(&rs);
        QCOMPARE(wizard.GetSelection().size(), 2);
        wizard.BuildItems();
        QList<long> order;
        for (VdbCopyWizard::Item *i = wizard.GetCurrent(); i; i = wizard.Next(i))
            order << rs.GetId(i->row);
        // The selected row 01 brings its whole subtree. Elettrici was selected without its parent,
        // so it becomes a second top item and the parent stays out.
        QCOMPARE(order, (QList<long>{s.edili, s.scavi, s.murature, s.mattoni, s.elettrici}));
        VdbCopyWizard::Item *edili = wizard.GetTop()->children.front().get();
        VdbCopyWizard::Item *mattoni = edili->children[1]->children.front().get();
        QVERIFY(!mattoni->ticked); // not selected in the source
        // Going back from the second top item lands on the deepest last row of the first one, not
        // on the first one itself.
        QCOMPARE(wizard.Previous(wizard.GetTop()->children[1].get()), mattoni);
        QCOMPARE(wizard.Previous(edili), nullptr);
        wizard.Tick(edili, false);
        QVERIFY(!edili->children[0]->ticked);
        wizard.Tick(mattoni, true);
        QVERIFY(edili->ticked && edili->children[1]->ticked && !edili->children[0]->ticked);
    }
};
VTEST_CLASS(tst_VFilterDBRadio)
#include "tst_VFilterDBRadio.moc"
