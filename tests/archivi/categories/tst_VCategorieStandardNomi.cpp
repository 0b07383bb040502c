/*
 * Checks how the subdivision names, numbered 0 to 19, come into being, change and get imported.
 * Open(1) stores a default row for each missing number and tells it to the clients of the static
 * sink. Open(0) writes nothing: a default name has id 0 until SetCategoriaName stores it. The
 * import case builds its stream by hand and expects a row with the same subdivision to be
 * replaced.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VCategorieStandardNomiTable.h"
#include "VCategorieStandardNomiTableUpgrade.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VPromptScript.h"
#include "VSinkClient.h"

#include <QtTest>
#include <memory>

namespace {

// Counts the subdivision numbers the names' server tells.
class nomiListener : public VSinkClient {
public:
    // Subdivision numbers in the order they were told.
    QList<qintptr> codes;
    void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override { codes << hint.Code; }
};

int nomiRows(VdbDatabase *db)
{
    long n = 0;
    db->Lookup(n, "COUNT(*)", "CategorieStandardNomi");
    return int(n);
}

} // namespace

// The names of the twenty subdivisions.
class tst_VCategorieStandardNomi : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_db = nullptr;

private slots:
    void init()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
    }
    void cleanup()
    {
        m_db = nullptr;
        m_job.reset();
    }

    void cacheMakesTheMissingRows_data()
    {
        QTest::addColumn<QList<int>>("existing");
        // The rows to be told are the 20 subdivisions less those already there: with 0 and 5
        // present, 18.
        QTest::addColumn<int>("advised");
        QTest::newRow("empty") << QList<int>{} << 20;
        QTest::newRow("0 and 5") << QList<int>{0, 5} << 18;
    }
    void cacheMakesTheMissingRows()
    {
        QFETCH(QList<int>, existing);
        QFETCH(int, advised);
        for (int n : existing)
            m_db->Execute("INSERT INTO CategorieStandardNomi (Suddivisione, Nome, NomeBreve) VALUES (?, 'Mio', 'M')", {n});
        nomiListener listener;
        // Added before Open, which creates the rows. The sink is static and outlives the listener,
        // so the listener is removed again as soon as Open is done.
        VCategorieStandardNomiTable::s_Sink.SinkAddClient(&listener);
        VCategorieStandardNomiTable names(m_db);
        names.Open(1);
        VCategorieStandardNomiTable::s_Sink.SinkRemoveClient(&listener);
        QCOMPARE(listener.codes.size(), advised);
        // Tested when row 5 existed beforehand: a row already there must not be told as new.
        QVERIFY(!listener.codes.contains(5) || !existing.contains(5));
        QCOMPARE(nomiRows(m_db), 20);
        VCategorieStandardNomiTable::TCache name;
        QCOMPARE(names.GetCategoriaName(1, name), 1);
        // Subdivisions count from 0 but their default names from 1, so number 1 is shown as 2.
        QCOMPARE(name.nome, VArchiviResource().LoadString(8020).arg(2));
        QCOMPARE(name.nomeBreve, VArchiviResource().LoadString(8021).arg(2));
        QVERIFY(name.id != 0);
        // 20 is one past the last subdivision: no name is found, and the default is an empty
        // string.
        QCOMPARE(names.GetCategoriaName(20, name), 0);
        QCOMPARE(VCategorieStandardNomiTable::GetDefaultCategoriaNome(20), QString());
    }

    void withoutCacheADefaultHasNoRow()
    {
        VCategorieStandardNomiTable names(m_db);
        names.Open(0);
        VCategorieStandardNomiTable::TCache name;
        QCOMPARE(names.GetCategoriaName(7, name), 1);
        QCOMPARE(name.id, 0L);
        QCOMPARE(name.nome, VCategorieStandardNomiTable::GetDefaultCategoriaNome(7));
        QCOMPARE(nomiRows(m_db), 0);
        name.nome = "Lotti";
        name.nomeBreve = "L";
        // Storing the name creates the row and writes its id back into the cache entry, which was
        // 0 until then.
        QCOMPARE(names.SetCategoriaName(7, name), 1);
        QVERIFY(name.id != 0);
        VCategorieStandardNomiTable again(m_db);
        again.Open(0);
        QCOMPARE(again.GetCategoriaName(7, name), 1);
        QCOMPARE(name.nome, QStringLiteral("Lotti"));
    }

    void importedNamesReplaceTheSameSubdivision()
    {
        m_db->Execute("INSERT INTO CategorieStandardNomi (Suddivisione, Nome, NomeBreve) VALUES (3, 'Vecchio', 'V')");
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            // The stream has to match what Import reads, in order and in width, so each number is
            // cast to its exact type.
            ar << qint32(1) << qint32(9) << qint32(0);
            ar.BeginSession();
            // The subdivision's byte, then the two names in the text column's form.
            ar << quint8(3) << quint8(0) << QString("Nuovo") << quint8(0) << QString("N");
            ar.EndSession();
            ar << qint32(0);
        }
        VCategorieStandardNomiTable names(m_db);
        names.Open(0);
        VCategorieStandardNomiTableUpgrade upgrade;
        VArchive ar(&bytes, VArchive::load);
        VPromptScript prompt;
        const int imported = names.Import(100, ar, nullptr, nullptr, 0, 0, &upgrade, 1);
        // Compared before the result, so that if the import fails, the test output shows the
        // message it gave.
        QCOMPARE(prompt.Texts(), QStringList());
        QCOMPARE(imported, 1);
        // Still one row: the imported name took the place of the old one for subdivision 3.
        QCOMPARE(nomiRows(m_db), 1);
        QString nome;
        m_db->Lookup(nome, "Nome", "CategorieStandardNomi", "Suddivisione=3");
        QCOMPARE(nome, QStringLiteral("Nuovo"));
    }
};

VTEST_CLASS(tst_VCategorieStandardNomi)
#include "tst_VCategorieStandardNomi.moc"
