// The measurement generation run again on a changed model, on both engines:
// the rows of elements gone or under a new key are deleted with their
// references (more than one block of the deletion, a few statements rather
// than one a row), the new ones made, the others found again, and the job
// database's schema is left as it was.
#include "vtest.h"

#include "GenerationFixture.h"
#include "VTestEngine.h"

#include "CGeneraCmpCnt.h"

#include <QtTest>

#include <functional>

using namespace fixture;

// Named, not anonymous: the folder's sources build as one unit.
namespace rigenera {

// The model: `count` elements with one own article each, the first
// `renamed` of them under a new key.
QByteArray model(const DemoData &demo, int count, int renamed)
{
    QList<Elem> elems;
    for (int i = 0; i < count; ++i) {
        Elem e;
        e.key = QStringLiteral("E%1%2").arg(i).arg(i < renamed ? QStringLiteral("-b") : QString());
        e.id = QString::number(1000 + i);
        const QList<long> &articoli = demo.Articoli(1);
        e.own = artText({art(1, articoli.at(i % articoli.size()), 0, QString::number(1 + i % 7))}, 0);
        elems << e;
    }
    return cmpCntFile(elems);
}

CGeneraCmpCntRighe::Contatori generate(DemoBanks &banks, const QByteArray &bytes, int &result, const std::function<void()> &beforeOk = {})
{
    const QString path = banks.path(QStringLiteral("r.txt"));
    result = -1;
    if (!writeAll(path, bytes))
        return {};
    Prompt prompt;
    CGeneraCmpCnt g(banks.app.get(), path);
    g.Inizializza();
    if (!g.SelezionaArchivio(banks.demo().IdMisureLavoro()))
        return {};
    if (beforeOk)
        beforeOk();
    result = g.OnOK();
    return g.GetContatori();
}

} // namespace rigenera

class tst_GeneraRigenera : public QObject {
    Q_OBJECT
private slots:
    void changedModel()
    {
        constexpr int kElementi = 700;
        constexpr int kRinominati = 620;
        DemoBanks banks(DemoBanks::JobOn(VTestEngine::IsServer()));
        const qlonglong archive = banks.demo().IdMisureLavoro();
        int result = 0;
        CGeneraCmpCntRighe::Contatori c = rigenera::generate(banks, rigenera::model(banks.demo(), kElementi, 0), result);
        QCOMPARE(result, 1);
        QCOMPARE(c.create, long(kElementi));
        const QString schema = VTestEngine::IsServer() ? QString()
                                                       : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index'");
        const qlonglong indexes = schema.isEmpty() ? 0 : scalar(banks, schema);

        // On the file, the statements that delete quantity rows: a few
        // blocks, not one per row.
        DemoBanks::Counter deletions{"DELETE FROM [MisureQuantita]"};
        c = rigenera::generate(banks, rigenera::model(banks.demo(), kElementi, kRinominati), result, [&] {
            if (!VTestEngine::IsServer())
                banks.count(0, deletions);
        });
        QCOMPARE(result, 1);
        if (!VTestEngine::IsServer())
            QVERIFY2(deletions.count >= 1 && deletions.count <= 2, qPrintable(QString::number(deletions.count)));
        QCOMPARE(c.create, long(kRinominati));
        QCOMPARE(c.aggiornate, long(kElementi - kRinominati));
        QCOMPARE(c.eliminate, long(kRinominati));
        const auto count = [&](const QString &sql) { return scalar(banks, sql, {archive}); };
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdArchivio=?")), qlonglong(kElementi));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MisureRifQta WHERE IdArchivio=?")), qlonglong(kElementi));
        // Every reference has its row and every row its reference, under the new keys.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MisureRifQta r JOIN MisureQuantita q ON q.Id=r.IdQuantita "
                                      "WHERE r.IdArchivio=? AND q.IdMisura=r.IdMisura")),
                 qlonglong(kElementi));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MisureRifQta WHERE IdArchivio=? AND Riferimento LIKE '%-b-%'")),
                 qlonglong(kRinominati));
        // Every measurement row keeps rows under it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Misure m WHERE m.IdComputo=? AND NOT EXISTS "
                                      "(SELECT 1 FROM MisureQuantita q WHERE q.IdMisura=m.Id)")),
                 0);
        if (!schema.isEmpty())
            QCOMPARE(scalar(banks, schema), indexes);

        // The same model again: nothing made, nothing deleted.
        c = rigenera::generate(banks, rigenera::model(banks.demo(), kElementi, kRinominati), result);
        QCOMPARE(result, 1);
        QCOMPARE(c.create, 0L);
        QCOMPARE(c.eliminate, 0L);
        QCOMPARE(c.aggiornate, long(kElementi));
    }
};
VTEST_ENGINE_CLASS(tst_GeneraRigenera)
#include "tst_GeneraRigenera.moc"
