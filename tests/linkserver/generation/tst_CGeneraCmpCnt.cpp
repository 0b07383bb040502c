#include "vtest.h"

#include "GenerationFixture.h"

#include "linkserver/generation/CGeneraCmpCnt.h"
#include "modules/Misure/VMisure.h"

#include <vfc/VPromptScript.h>

#include <QtTest>

using namespace fixture;

class tst_CGeneraCmpCnt : public QObject {
    Q_OBJECT

    // Runs the generation on `path` into the job's measurement archive,
    // answering No to the question at the end.
    static int run(DemoBanks &banks, const QString &path, CGeneraCmpCntRighe::Contatori *counters = nullptr, QString *report = nullptr)
    {
        VPromptScript prompt;
        CGeneraCmpCnt g(banks.app.get(), path);
        g.Inizializza();
        if (!g.SelezionaArchivio(banks.demo().IdMisureLavoro()))
            return -1;
        prompt.Answer(VPrompt::IDNO);
        const int result = g.OnOK();
        if (counters)
            *counters = g.GetContatori();
        if (report)
            *report = g.GetReport();
        return result;
    }

private slots:
    void firstRunAndRerun()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("g.txt"));
        CGeneraCmpCntRighe::Contatori c;
        QString report;
        QCOMPARE(run(banks, path, &c, &report), 1);
        QCOMPARE(c.create, 30L);
        QCOMPARE(c.aggiornate, 0L);
        QCOMPARE(c.errori, 0L);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita")), 30);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureRifQta")), 30);
        qDebug().noquote() << report;

        const QString again = copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("g2.txt"));
        QCOMPARE(run(banks, again, &c), 1);
        QCOMPARE(c.create, 0L);
        QCOMPARE(c.aggiornate, 30L);
        QCOMPARE(c.eliminate, 0L);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita")), 30);
    }
};

VTEST_CLASS(tst_CGeneraCmpCnt)
#include "tst_CGeneraCmpCnt.moc"
