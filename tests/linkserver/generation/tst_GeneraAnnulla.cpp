#include "vtest.h"

#include "GenerationFixture.h"

#include "CGeneraCap.h"
#include "CGeneraCmpCnt.h"
#include "CGeneraMan.h"
#include "CGenerateSicurezza.h"
#include "Genera_p.h"

#include "VProgress.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using namespace fixture;

namespace {

// A progress whose user stops the run at step `stop` (never with 0), and
// that counts how often the run asked.
class StopAt : public VProgress {
public:
    explicit StopAt(qint64 stop) : m_stop(stop) {}
    void SetTitle(const QString &t) override { titles << t; }
    void SetText(const QString &) override {}
    void SetRange(qint64, qint64) override {}
    void SetPos(qint64 pos) override { m_pos = pos; }
    qint64 GetPos() const override { return m_pos; }
    bool StepIt() override
    {
        ++steps;
        return !CheckCancel();
    }
    bool CheckCancel() override
    {
        ++asked;
        return m_stop > 0 && steps >= m_stop;
    }
    qint64 steps = 0;
    qint64 asked = 0;
    QStringList titles;

private:
    qint64 m_stop;
    qint64 m_pos = 0;
};

qlonglong contaRighe(DemoBanks &banks, const QString &table, long archive)
{
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [IdArchivio]=?").arg(table), {qlonglong(archive)});
}

QByteArray voci(int bank, const QStringList &codes)
{
    QByteArray out;
    for (const QString &code : codes)
        out += "1\r\n" + QByteArray::number(bank) + "\r\n" + code.toLatin1() + "\r\n";
    return out + "0\r\n";
}

} // namespace

// A run the user stops from its progress: the result 0, the archive and the
// exchange file as they were, and the same engine then runs to its end.
class tst_GeneraAnnulla : public QObject {
    Q_OBJECT
private slots:
    // The sort in steps that puts a large run's references in table order:
    // the same order as one sort, the window asked between its steps, and
    // a stop ends it.
    void sortInSteps_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {0, 1, 8191, 8192, 8193, 3 * 8192 + 5, 100000})
            QTest::addRow("%d", size) << size;
    }
    void sortInSteps()
    {
        QFETCH(int, size);
        QList<std::pair<long, QString>> list;
        for (int i = 0; i < size; ++i)
            list.append({long((i * 7919L) % 100003), QString::number(i)});
        auto expected = list;
        const auto less = [](const auto &a, const auto &b) { return a.first < b.first; };
        std::sort(expected.begin(), expected.end(), less);
        StopAt never(0);
        Genera::OrdinaAPassi(list, less, &never);
        QCOMPARE(list, expected);
        QCOMPARE(never.asked, qint64(size == 0 ? 0 : (size + 8191) / 8192 * 2 - 1));
        if (size > 0) {
            StopAt stop(1);
            stop.steps = 1;
            QVERIFY_THROWS_EXCEPTION(Genera::Annullato, Genera::OrdinaAPassi(list, less, &stop));
        }
    }

    void measurements_data()
    {
        QTest::addColumn<int>("stop");
        QTest::newRow("at once") << 1;
        QTest::newRow("early") << 20;
        QTest::newRow("late, over rows of a first run") << 45;
    }
    void measurements()
    {
        QFETCH(int, stop);
        DemoBanks banks;
        const long archive = banks.demo().IdMisureLavoro();
        const QString path = copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("g.txt"));
        const QByteArray file = readAll(path);
        Prompt prompt;
        CGeneraCmpCnt g(banks.app.get(), path);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(archive));
        // A first run, so that stopping the second has rows to keep.
        if (stop == 45) {
            QCOMPARE(g.OnOK(), 1);
            QVERIFY(g.SelezionaArchivio(archive));
            QVERIFY(writeAll(path, file));
        }
        const qlonglong before = contaRighe(banks, QStringLiteral("MisureQuantita"), archive);
        const qlonglong names = scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorieNomi"));
        StopAt progress(stop);
        int finished = 0;
        g.SetProgress(&progress, [&finished] { ++finished; });
        QCOMPARE(g.OnOK(), 0);
        QVERIFY(g.IsAnnullato());
        QCOMPARE(finished, 1);
        QCOMPARE(progress.steps, qint64(stop));
        QCOMPARE(contaRighe(banks, QStringLiteral("MisureQuantita"), archive), before);
        QCOMPARE(contaRighe(banks, QStringLiteral("MisureRifQta"), archive), before);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorieNomi")), names);
        QCOMPARE(readAll(path), file);
        // The archive is there again for a run to the end.
        QVERIFY(g.IsOkAbilitato());
        StopAt never(0);
        g.SetProgress(&never);
        QCOMPARE(g.OnOK(), 1);
        QVERIFY(!g.IsAnnullato());
        QCOMPARE(contaRighe(banks, QStringLiteral("MisureQuantita"), archive), 30);
        QVERIFY(never.steps >= 30);
    }

    void itemLists_data()
    {
        QTest::addColumn<bool>("cap");
        QTest::newRow("specifications") << true;
        QTest::newRow("maintenance") << false;
    }
    void itemLists()
    {
        QFETCH(bool, cap);
        DemoBanks banks;
        const long archive = cap ? banks.demo().IdCapitolatiLavoro() : banks.demo().IdManutenzioneLavoro();
        const QString table = cap ? QStringLiteral("CapitolatiArticoli") : QStringLiteral("ManutUTTree");
        const QStringList codes = cap ? banks.demo().CodiciCapitolati(1) : banks.demo().CodiciManutenzione();
        const QString path = banks.path(QStringLiteral("voci.txt"));
        QVERIFY(writeAll(path, voci(1, {codes.at(1), codes.at(2)})));
        Prompt prompt;
        std::unique_ptr<CGeneraLista> g;
        if (cap)
            g = std::make_unique<CGeneraCap>(banks.app.get(), path);
        else
            g = std::make_unique<CGeneraMan>(banks.app.get(), path);
        g->Inizializza();
        QVERIFY(g->SelezionaArchivio(archive));
        const qlonglong before = contaRighe(banks, table, archive);
        StopAt progress(2);
        g->SetProgress(&progress);
        QCOMPARE(g->OnOK(), 0);
        QVERIFY(g->IsAnnullato());
        QCOMPARE(contaRighe(banks, table, archive), before);
        QVERIFY(prompt.texts.isEmpty()); // stopping is no failure to report
        QVERIFY(g->IsOkAbilitato());
        g->SetProgress(nullptr);
        QCOMPARE(g->OnOK(), 1);
        QVERIFY(contaRighe(banks, table, archive) > before);
    }

    void safety()
    {
        DemoBanks banks;
        const long archive = banks.demo().IdSicurezzaLavoro();
        const QString path = copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("s.txt"));
        Prompt prompt;
        CGenerateSicurezza g(banks.app.get(), path);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(archive));
        g.zone = true;
        const qlonglong fasi = contaRighe(banks, QStringLiteral("SicurezzaFasi"), archive);
        const qlonglong zone = contaRighe(banks, QStringLiteral("SicurezzaZone"), archive);
        StopAt progress(5);
        g.SetProgress(&progress);
        QCOMPARE(g.OnOK(), 0);
        QVERIFY(g.IsAnnullato());
        QCOMPARE(contaRighe(banks, QStringLiteral("SicurezzaFasi"), archive), fasi);
        QCOMPARE(contaRighe(banks, QStringLiteral("SicurezzaZone"), archive), zone);
        // The structure was not stored: it may still be changed.
        QVERIFY(g.SelezionaArchivio(archive));
        QVERIFY(!g.IsStrutturaFissa());
        g.SetProgress(nullptr);
        QCOMPARE(g.OnOK(), 1);
        QVERIFY(contaRighe(banks, QStringLiteral("SicurezzaFasi"), archive) > fasi);
    }
};
VTEST_CLASS(tst_GeneraAnnulla)
#include "tst_GeneraAnnulla.moc"
