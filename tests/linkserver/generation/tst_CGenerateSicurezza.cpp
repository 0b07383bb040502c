#include "vtest.h"

#include "GenerationFixture.h"

#include "CGenerateSicurezza.h"

#include "VArchiviDatabases.h"

#include <QtTest>

using namespace fixture;

namespace {

struct SicOutcome {
    int result = -1;
    CGenerateSicurezza::Contatori c;
    QStringList messages;
};

// One run on `path` into the job's safety plan; `levels` (when given)
// replaces the list of grouping levels.
SicOutcome generate(DemoBanks &banks, const QString &path, bool zone = false, const QList<CGenerateSicurezza::Livello> *levels = nullptr)
{
    SicOutcome o;
    Prompt prompt;
    CGenerateSicurezza g(banks.app.get(), path);
    g.Inizializza();
    if (!g.SelezionaArchivio(banks.demo().IdSicurezzaLavoro()))
        return o;
    if (levels && !g.IsStrutturaFissa())
        g.GetLivelli() = *levels;
    g.zone = zone;
    o.result = g.OnOK();
    o.c = g.GetContatori();
    o.messages = prompt.texts;
    return o;
}

qlonglong phases(DemoBanks &banks, const QString &where = QStringLiteral("1=1"))
{
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasi WHERE IdArchivio=? AND (%1)").arg(where),
                  {qlonglong(banks.demo().IdSicurezzaLavoro())});
}

// The demo file without the elements on one level.
QByteArray without(const QByteArray &file, const QByteArray &level)
{
    QList<QByteArray> lines = file.split('\n');
    QByteArray out;
    int i = 0;
    const auto take = [&](int n) {
        for (int k = 0; k < n && i < lines.size(); ++k)
            out += lines[i++] + '\n';
    };
    // levels: 3 entries of 5 lines, "0"; phases: 2 entries of 3 lines, "0"
    take(3 * 5 + 1 + 2 * 3 + 1);
    while (i < lines.size() && lines[i].trimmed() == "1") {
        QByteArray record;
        int j = i;
        const auto lines3 = [&](int n) {
            for (int k = 0; k < n; ++k)
                record += lines[j++] + '\n';
        };
        lines3(4); // marker, id, name, family
        while (lines[j].trimmed() == "1")
            lines3(3);
        lines3(1); // "0"
        const QByteArray lvl = lines[j].trimmed();
        lines3(7);
        i = j;
        if (lvl != level)
            out += record;
    }
    for (; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return out;
}

} // namespace

class tst_CGenerateSicurezza : public QObject {
    Q_OBJECT

private slots:
    // The demo model with the first three levels: 19 group phases (two
    // phases, six levels, eleven categories), 16 copied phases with their
    // sub-phases; a new run makes nothing new.
    void demoFirstRunAndRerun()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("s.txt"));
        SicOutcome o = generate(banks, path);
        QCOMPARE(o.result, 1);
        QCOMPARE(o.c.gruppiCreati, 19L);
        QCOMPARE(o.c.copiate, 16L);
        QCOMPARE(phases(banks), 61);
        QCOMPARE(phases(banks, QStringLiteral("Type=17")), 19);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasiRevitRif")), 35);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaRischiTipi WHERE IdArchivio=?"), {qlonglong(banks.demo().IdSicurezzaLavoro())}), 1);
        // The top groups: phase names in the order of the list.
        QSqlQuery q = banks.app->GetOwnDatabase().Query(
            QStringLiteral("SELECT f.ViewText, r.Riferimento FROM SicurezzaFasi f JOIN SicurezzaFasiRevitRif r ON r.IdFase=f.Id "
                           "WHERE f.IdParent IS NULL ORDER BY f.InsOrder"));
        QStringList top;
        while (q.next())
            top << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        QCOMPARE(top, QStringList({QStringLiteral("Esistente=RvtFC\u00A71"), QStringLiteral("Nuova costruzione=RvtFC\u00A72")}));

        o = generate(banks, path);
        QCOMPARE(o.c.gruppiCreati, 0L);
        QCOMPARE(o.c.gruppiAggiornati, 19L);
        QCOMPARE(o.c.copiate, 0L);
        QCOMPARE(o.c.ritrovate, 16L);
        QCOMPARE(o.c.eliminate, 0L);
        QCOMPARE(phases(banks), 61);
    }

    // A level gone from the model takes its group phases and what is
    // below them, unless the user added a phase there.
    void vanishedGrouping()
    {
        DemoBanks banks;
        const QByteArray demo = readAll(DemoData::SicurezzaFile(banks.path({})));
        const QString path = banks.path(QStringLiteral("s.txt"));
        QVERIFY(writeAll(path, demo));
        generate(banks, path);
        // A phase made by hand under one of the two "Copertura" groups.
        const qlonglong group = scalar(banks, QStringLiteral("SELECT MAX(f.Id) FROM SicurezzaFasi f JOIN SicurezzaFasiRevitRif r ON r.IdFase=f.Id "
                                                             "WHERE r.Riferimento=?"),
                                       {QStringLiteral("RvtLvl\u00A7313")});
        banks.app->GetOwnDatabase().Execute(QStringLiteral("INSERT INTO SicurezzaFasi (IdArchivio,IdParent,InsOrder,Type,ViewText) VALUES (?,?,99,0,'A mano')"),
                                            {qlonglong(banks.demo().IdSicurezzaLavoro()), group});
        QVERIFY(writeAll(path, without(demo, "313")));
        SicOutcome o = generate(banks, path);
        // Gone: the first "Copertura" with its 6 phases below, and the three
        // category groups (with their 17 copied phases) of the second, which
        // stays for the phase made by hand.
        QCOMPARE(o.c.eliminate, 4L);
        QCOMPARE(o.c.mantenute, 1L);
        QCOMPARE(phases(banks, QStringLiteral("ViewText='A mano'")), 1);
        QCOMPARE(phases(banks), 62 - 7 - 20);
        QVERIFY(o.messages.last().contains(QStringLiteral("inserite a mano")));
    }

    // Zones from the levels: the deepest group phase of each element gets
    // its level's zone, which passes down to the copied phases; without
    // the option they lose them.
    void zones()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("z.txt"));
        generate(banks, path, true);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaZone WHERE IdArchivio=?"), {qlonglong(banks.demo().IdSicurezzaLavoro())}), 3);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasiZone")), 27);
        generate(banks, path, true);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaZone WHERE IdArchivio=?"), {qlonglong(banks.demo().IdSicurezzaLavoro())}), 3);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasiZone")), 27);
        generate(banks, path, false);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasiZone")), 0);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaZone WHERE IdArchivio=?"), {qlonglong(banks.demo().IdSicurezzaLavoro())}), 3);
    }

    // The structure of the first run is stored and fixed; with no level
    // checked the copies go to the top of the plan.
    void structure()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("t.txt"));
        QList<CGenerateSicurezza::Livello> none;
        for (int c = 1; c <= 5; ++c)
            none.append({6 - c, false});
        SicOutcome o = generate(banks, path, false, &none);
        QCOMPARE(o.c.gruppiCreati, 0L);
        QCOMPARE(o.c.copiate, 3L); // F01, F03, F04 once each at the top
        QCOMPARE(phases(banks, QStringLiteral("IdParent IS NULL")), 3);

        Prompt prompt;
        CGenerateSicurezza g(banks.app.get(), path);
        QVERIFY(g.Inizializza());
        QCOMPARE(g.GetLivelli().first().codice, 1);
        QVERIFY(g.GetLivelli().at(2).checked);
        QVERIFY(g.SelezionaArchivio(banks.demo().IdSicurezzaLavoro()));
        QVERIFY(g.IsStrutturaFissa());
        QCOMPARE(prompt.texts.value(0),
                 QStringLiteral("Non è possibile modificare la struttura dei componenti definita alla PRIMA generazione dell'archivio"));
        QCOMPARE(g.GetLivelli().first().codice, 5);
        QCOMPARE(g.Su(1), 1);
        QVERIFY(g.Anteprima().isEmpty());
    }

    void moveAndPreview()
    {
        DemoBanks banks;
        Prompt prompt;
        CGenerateSicurezza g(banks.app.get(), DemoData::SicurezzaFile(banks.path({})));
        QVERIFY(g.Inizializza());
        QCOMPARE(g.Anteprima(), QStringList({"Esistente", "Livello 1", "Muri"}));
        QCOMPARE(g.Su(4), 3);
        QCOMPARE(g.Su(3), 2);
        QCOMPARE(g.Su(2), 1);
        QCOMPARE(g.Su(1), 0);
        QCOMPARE(g.Su(0), 0);
        QCOMPARE(g.Giu(4), 4);
        for (auto &l : g.GetLivelli())
            l.checked = l.codice == 5;
        QCOMPARE(g.Anteprima(), QStringList({"Generico - 30 cm"}));
        QCOMPARE(CGenerateSicurezza::TestoLivello(5), QStringLiteral("Tipo Revit"));
    }

    // A data bank out of reach (closed under the program, or its file moved
    // away): its phases are not copied, those copied before stay, and the
    // run says so, with which bank, its file and why.
    void unreachableBank_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("closed") << false;
        QTest::newRow("moved away") << true;
    }
    void unreachableBank()
    {
        QFETCH(bool, moved);
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("u.txt"));
        generate(banks, path);
        const QString bank = DemoData::BankFile(banks.path({}), 1);
        if (moved) {
            VArchiviDatabases::Instance().FreeAll();
            QVERIFY(QFile::rename(bank, bank + QStringLiteral(".altrove")));
        } else {
            banks.app->GetBancaDatiDatabase(1)->Close();
        }
        const SicOutcome o = generate(banks, path);
        QCOMPARE(o.result, 1);
        QCOMPARE(o.c.copiate, 0L);
        QCOMPARE(o.c.eliminate, 0L);
        QVERIFY(o.c.nonRaggiunte > 0);
        QCOMPARE(phases(banks), 61);
        QVERIFY(o.messages.last().contains(QStringLiteral("fasi assegnate")));
        QVERIFY2(o.messages.last().contains(QStringLiteral("Banca dati Varnel Corp (%1) non si può leggere: %2")
                                                .arg(bank, moved ? QStringLiteral("Database non trovato") : QStringLiteral("Il database non è aperto"))),
                 qPrintable(o.messages.last()));
    }

    void emptyPath()
    {
        DemoBanks banks;
        const SicOutcome o = generate(banks, QString());
        QCOMPARE(o.result, 1);
        QCOMPARE(phases(banks), 0);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaRevitData")), 0);
    }
};

VTEST_CLASS(tst_CGenerateSicurezza)
#include "tst_CGenerateSicurezza.moc"
