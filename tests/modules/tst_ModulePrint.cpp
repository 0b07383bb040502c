// Printing an archive of a module: the price list through a template, on
// the printer the archive makes once the print library is installed.
#include "vtest.h"

#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintInstall.h"
#include "VArchiviPrintTemplate.h"
#include "VElencoTable.h"

#include "VPPageCollector.h"
#include "VPrinter.h"
#include "VdbDatabase.h"

#include <QTemporaryDir>
#include <QTest>

// Checks one price list end to end: demo files are written to a temporary folder, the first bank
// is opened from them, and the list is printed into a page collector. The collected text is then
// compared with the template's fixed words and with the article codes read straight from the
// table.
class TestModulePrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_bank1;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_bank1.Open(DemoData::BankFile(m_dir.path(), 1));
    }
    // Qt Test calls this after each test function, even when a failed QVERIFY has returned early,
    // so the installation does not outlast its test.
    void cleanup() { VArchiviPrintUninstall(); }

    void priceListPrintsItsArticles()
    {
        std::unique_ptr<VArchivi> elenco(VArchiviOpen(&m_bank1, m_demo->IdElenco(1), 1));
        QVERIFY(elenco);
        QVERIFY(!elenco->GetPrinter(1)); // no print library yet: no printer
        VArchiviPrintInstall(nullptr);
        // Asked again on the same open archive: the earlier null result must not stick.
        VPrinter *printer = elenco->GetPrinter(1);
        QVERIFY(printer);

        VPPageCollector out;
        VArchiviPrintTemplate t;
        t.SetTemplate("Listino {Elenco prezzi.Nome}\n{Elenco prezzi.Articoli}\nFine del listino", QByteArray(),
                      QByteArray(), "Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}");
        const int pages = t.Print(elenco.get(), *printer, out, QStringLiteral("Listino"));
        QVERIFY(t.GetErrors().isEmpty());
        QVERIFY(pages >= 1);
        QCOMPARE(int(out.GetPages().size()), pages);

        QString all;
        for (const VPPage &p : out.GetPages()) {
            const QString text = p.Text();
            QVERIFY2(text.contains(QStringLiteral("Codice Descrizione U.M. Prezzo")), qPrintable(text));
            QVERIFY(text.endsWith(QStringLiteral("Pagina %1 di %2").arg(p.number).arg(pages)));
            all += text + u'\n';
        }
        // Pages are joined in order, so this tests the top of the first one.
        QVERIFY(all.startsWith(QStringLiteral("Listino Prezzario")));
        QVERIFY(all.contains(QStringLiteral("€ 10,00")));
        QVERIFY(all.contains(QStringLiteral("Fine del listino")));
        VElencoTable table(&m_bank1);
        table.Open(m_demo->IdElenco(1));
        for (long id : m_demo->Articoli(1)) {
            table.Move(id);
            QVERIFY2(all.contains(table.m_Codice.GetValue()), qPrintable(table.m_Codice.GetValue()));
        }
        elenco->Close();
    }
};

VTEST_CLASS(TestModulePrint)
#include "tst_ModulePrint.moc"
