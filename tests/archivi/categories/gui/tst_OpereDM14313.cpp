#include "vtest.h"

#include "DemoOpereDM14313.h"
#include "VCategorieDM14313.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VGridView.h"

#include "VPromptScript.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>

// The DM 143/2013 work column and filter tree over a list of works: the
// tree offered in the cell, codes typed and chosen, and the rows kept by
// the ticked nodes of the filter.
class tst_OpereDM14313 : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DemoOpereDM14313> m_demo;

    DemoOpereDM14313::Grid &grid() { return m_demo->GetGrid(); }
    int col() { return grid().ColFind(DemoOpereDM14313::Grid::ColOpera); }
    QVariant stored(const QString &name)
    {
        QVariant v;
        m_demo->GetDatabase().Lookup(v, QStringLiteral("[Opera]"), QStringLiteral("[OpereDM]"),
                                     QStringLiteral("[Nome]='%1'").arg(name));
        return v;
    }
    QStringList names()
    {
        QStringList out;
        for (int row = 1; row <= grid().RowGetCount(); ++row)
            out << grid().CellGetText(row, grid().ColFind(DemoOpereDM14313::Grid::ColNome));
        return out;
    }
    int rowOf(const QString &name) { return int(names().indexOf(name)) + 1; }
    static long node(const char *code)
    {
        return VCategorieDM14313::GetIdFromOpera(VCategorieDM14313::GetTipoOperaByCode(QLatin1String(code)));
    }
    // Ticks a node of the filter tree as a click on its box would.
    void tick(VFilterNode n, int state)
    {
        VFilterViewModel *pane = m_demo->GetPane()->GetModel();
        pane->SetCheck(n, state);
        QVERIFY(m_demo->GetFilter().OnButtonChanged(n));
    }
    VFilterNode nodeOf(qint32 id) { return m_demo->GetFilter().GetItem(id); }

private slots:
    void init()
    {
        m_demo = std::make_unique<DemoOpereDM14313>();
        m_demo->resize(1000, 500);
        m_demo->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_demo.get()));
    }
    void cleanup() { m_demo.reset(); }

    void showsCodeAndText()
    {
        const int row = rowOf(QStringLiteral("Impianto fotovoltaico"));
        QCOMPARE(grid().CellGetText(row, col()), QStringLiteral("IB.11 - Campi fotovoltaici - Parchi eolici"));
        QCOMPARE(grid().CellGetEdit(row, col()).toString(), QStringLiteral("IB.11"));
        QCOMPARE(grid().CellGetText(rowOf(QStringLiteral("Magazzino comunale")), col()), QString());
        QCOMPARE(VGridDbCategorieDM14313Column::GetTextId(-1), QStringLiteral("[Multi]"));
        QCOMPARE(VGridDbCategorieDM14313Column::GetTextId(0), QString());
        QCOMPARE(VGridDbCategorieDM14313Column::GetCodiceId(-1), QString());
        grid().m_opera.SetValueOpera(row, 60);
        QCOMPARE(grid().CellGetText(row, col()), VCategorieDM14313::GetCodeTextId(104));
    }

    // The choices are the whole tree; only the 61 works carry a value.
    void offersTheTree()
    {
        const auto choices = grid().CellGetChoices(1, col());
        QCOMPARE(choices.size(), 104);
        int works = 0;
        for (const auto &c : choices)
            works += c.first.isValid() ? 1 : 0;
        QCOMPARE(works, 61);
        QCOMPARE(choices[0].second, QStringLiteral("EDILIZIA"));
        QCOMPARE(choices[2].second, QStringLiteral("        E.01 - ") + VCategorieDM14313::GetOperaText(0));
        QVERIFY(!choices[41].first.isValid()); // "IMPIANTI"
        QCOMPARE(choices[103].first.toString(), QStringLiteral("U.03"));
    }

    void typedCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qlonglong>("stored"); // 0: null
        QTest::newRow("work code") << "IA.01" << 44LL;
        QTest::newRow("other letter case") << "ia.01" << 0LL;
        QTest::newRow("unknown code") << "IB.01" << 0LL;
        QTest::newRow("a category's text") << "IMPIANTI" << 0LL;
        QTest::newRow("cleared") << "" << 0LL;
        QTest::newRow("last work") << "U.03" << 104LL;
    }
    void typedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(qlonglong, stored);
        const QString name = QStringLiteral("Ponte sul torrente");
        const int row = rowOf(name);
        QVERIFY(grid().MoveFocus(row, col()));
        QVERIFY(grid().CellSetEdit(row, col(), typed));
        QVERIFY(grid().MoveFocus(row == 1 ? 2 : 1, col())); // leaving the row stores it
        const QVariant v = this->stored(name);
        QCOMPARE(v.isNull() ? 0LL : v.toLongLong(), stored);
    }

    // With keys: the drop-down skips the headings, a work is taken by Return.
    void choosesWithKeys()
    {
        const QString name = QStringLiteral("Magazzino comunale");
        const int row = rowOf(name);
        QVERIFY(grid().MoveFocus(row, col()));
        VGridView *view = m_demo->GetGridView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        if (!combo && QApplication::focusWidget())
            combo = qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 104);
        auto *items = qobject_cast<QStandardItemModel *>(combo->model());
        QVERIFY(items);
        QVERIFY(!(items->item(0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(items->item(2)->flags() & Qt::ItemIsEnabled);
        // Down from the start passes "EDILIZIA" and its first destination.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 2);
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_VERIFY(!qobject_cast<QComboBox *>(QApplication::focusWidget())
                    && !(QApplication::focusWidget() && qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget())));
        QCOMPARE(grid().CellGetText(row, col()), VCategorieDM14313::GetCodeTextId(3));
        QTest::keyClick(view, Qt::Key_Up); // leaving the row stores it
        QCOMPARE(stored(name).toLongLong(), 3LL);
    }

    // The plants opened out and ticked, as the gallery shows them: a grid
    // of two rows does not keep room the tree's long names want. Both need
    // more than half of the width, so each gets as much as the other; the
    // works' names stay whole.
    void theTreeGetsTheRoomTheGridLeaves()
    {
        VFilterViewModel *pane = m_demo->GetPane()->GetModel();
        const VFilterNode plants = nodeOf(42);
        pane->Expand(plants, true, true);
        tick(plants, 1);
        m_demo->resize(1100, 520);
        VFilterView *tree = m_demo->GetPane();
        VGridView *view = m_demo->GetGridView();
        QVERIFY(static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0) > 600);
        QTRY_VERIFY2(qAbs(tree->width() - view->width()) <= 2,
                     qPrintable(QStringLiteral("tree %1, grid %2").arg(tree->width()).arg(view->width())));
        const int name = grid().ColFind(DemoOpereDM14313::Grid::ColNome);
        QVERIFY(view->header()->sectionSize(name) >= static_cast<QAbstractItemView *>(view)->sizeHintForColumn(name));
    }

    void filterTreeKeepsTickedWorks()
    {
        VCategorieDM14313Filter &filter = m_demo->GetFilter();
        VFilterViewModel *pane = m_demo->GetPane()->GetModel();
        // The no-work node and the eight categories under the filter's node;
        // 104 nodes of the classification below them in all.
        int top = 0;
        for (VFilterNode n = pane->GetChildItem(filter.GetRootItem()); n; n = pane->GetNextSiblingItem(n))
            ++top;
        QCOMPARE(top, 9);
        QCOMPARE(pane->GetItemText(filter.GetNullItem()), QStringLiteral("(nessuno)"));
        int all = 0;
        QList<VFilterNode> stack{filter.GetRootItem()};
        while (!stack.isEmpty())
            for (VFilterNode n = pane->GetChildItem(stack.takeLast()); n; n = pane->GetNextSiblingItem(n)) {
                ++all;
                stack.append(n);
            }
        QCOMPARE(all, 105);
        QCOMPARE(pane->GetParentItem(nodeOf(qint32(node("IA.01")))), nodeOf(43));

        QCOMPARE(names().size(), 7);
        tick(nodeOf(42), 1); // "IMPIANTI" ticks its destinations and works
        QVERIFY(m_demo->GetCriteria().Get(qint32(node("IB.11"))));
        QCOMPARE(names(), (QStringList{QStringLiteral("Impianto fotovoltaico"), QStringLiteral("Impianto elettrico del municipio")}));
        tick(filter.GetNullItem(), 1);
        QCOMPARE(names().size(), 3);
        QVERIFY(names().contains(QStringLiteral("Magazzino comunale")));
        tick(nodeOf(42), 0);
        tick(filter.GetNullItem(), 0);
        QCOMPARE(names().size(), 7);
    }
};

VTEST_CLASS(tst_OpereDM14313)
#include "tst_OpereDM14313.moc"
