#include "vtest.h"
#include "CategorieTestArchivio.h"

#include "JobDatabase.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QtTest>
#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Category i (code "Cnnn", one level) is pertinent unless i % 7 == 3 and
// holds the integer value i of attribute "N" unless i % 5 == 2.
bool valoriPertinent(int i) { return i % 7 != 3; }
bool valoriHasValue(int i) { return valoriPertinent(i) && i % 5 != 2; }

} // namespace

// The attribute values in the category view are read for many rows at once:
// every row still shows its own category's values, whatever the order the
// rows load in, and a row loaded again shows what the database holds then.
class tst_VCategorieStandardViewValori : public QObject {
    Q_OBJECT

    static constexpr int kCategorie = 300;
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    std::unique_ptr<CategorieTestArchivio> m_archivio;
    std::unique_ptr<VCategorieStandardView> m_view;
    long m_attributo = 0;
    int m_col = -1;

    // The number the row's category should show ("" when none).
    QString expected(int row) const
    {
        const int i = m_view->CellGetText(row, m_view->ColFind(VCategorieStandardView::ColCodice)).mid(1).toInt();
        return valoriHasValue(i) ? QString::number(i) : QString();
    }

private slots:
    void initTestCase()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath(QStringLiteral("valori.db")));
        VdbDatabase *db = m_job->Get();
        db->Execute(QStringLiteral("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0)"));
        VdbTransaction transaction(db);
        VCategorieStandardAttributiTable a(db);
        a.Open(static_cast<unsigned char>(0));
        a.AddNew();
        a.m_Codice = QStringLiteral("N");
        a.m_TipoDato = static_cast<unsigned char>(VCategorieStandardAttributiTable::Intero);
        a.m_VisCatStd = static_cast<unsigned char>(1);
        m_attributo = a.Update();
        VCategorieStandardTable t(db);
        t.Open(static_cast<unsigned char>(0));
        for (int i = 0; i < kCategorie; ++i) {
            t.AddNewLast(0);
            t.m_Suddivisione = static_cast<unsigned char>(0);
            t.m_Codice = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            t.m_ViewText = QStringLiteral("Categoria %1").arg(i);
            const long id = t.Update();
            if (valoriPertinent(i))
                VCategorieStandardTable::AddPertinenza(db, 1, id, 0, 0);
            if (valoriHasValue(i))
                db->Execute(QStringLiteral("INSERT INTO CategorieStandardAttributiValore (IdArchivio, IdCategoriaStandard, "
                                           "IdCategorieStandardAttributo, ValoreIntero) VALUES (1, ?, ?, ?)"),
                            {qlonglong(id), qlonglong(m_attributo), i});
        }
        transaction.CommitTrans();
        m_archivio = std::make_unique<CategorieTestArchivio>();
        QVERIFY(m_archivio->SetOpen(db, 1, 0, 1, QStringLiteral("A"), 0));
    }
    void cleanupTestCase()
    {
        m_view.reset();
        m_archivio.reset();
        m_job.reset();
    }
    void init()
    {
        m_view = std::make_unique<VCategorieStandardView>(static_cast<unsigned char>(0));
        m_view->Create(m_archivio.get());
        m_view->Requery();
        m_col = m_view->ColFind(VCategorieStandardView::ColAttributi);
        QVERIFY(m_col >= 0);
        QCOMPARE(m_view->RowGetCount(), kCategorie);
    }
    void cleanup() { m_view.reset(); }

    void eachRowShowsItsOwnValues_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("top down") << "down";
        QTest::newRow("bottom up") << "up";
        QTest::newRow("scattered") << "random";
    }
    void eachRowShowsItsOwnValues()
    {
        QFETCH(QString, order);
        std::vector<int> rows(kCategorie);
        std::iota(rows.begin(), rows.end(), 1);
        if (order == QLatin1String("up"))
            std::reverse(rows.begin(), rows.end());
        else if (order == QLatin1String("random"))
            std::shuffle(rows.begin(), rows.end(), std::mt19937(43));
        for (int row : rows)
            QCOMPARE(m_view->CellGetText(row, m_col), expected(row));
    }

    // A value changed after the rows around were read: the row loaded
    // again shows the new one, its neighbours keep theirs.
    void rowLoadedAgainReadsTheDatabase()
    {
        QCOMPARE(m_view->CellGetText(10, m_col), expected(10));
        const long id = m_view->RowGetId(10);
        m_job->Get()->Execute(QStringLiteral("UPDATE CategorieStandardAttributiValore SET ValoreIntero=999 "
                                             "WHERE IdCategoriaStandard=? AND IdCategorieStandardAttributo=?"),
                              {qlonglong(id), qlonglong(m_attributo)});
        m_view->RowReload(10, false);
        QCOMPARE(m_view->CellGetText(10, m_col), QStringLiteral("999"));
        QCOMPARE(m_view->CellGetText(11, m_col), expected(11));
        // A value typed in the view is stored and read back as typed.
        QVERIFY(m_view->MoveFocus(12, m_col));
        QVERIFY(m_view->CellSetEdit(12, m_col, QStringLiteral("77")));
        QVERIFY(m_view->MoveFocus(13, m_col));
        m_view->RowReload(12, false);
        QCOMPARE(m_view->CellGetText(12, m_col), QStringLiteral("77"));
        QCOMPARE(m_view->CellGetText(14, m_col), expected(14));
    }
};

VTEST_ENGINE_CLASS(tst_VCategorieStandardViewValori)
#include "tst_VCategorieStandardViewValori.moc"
