/*
 * Prints templates over an archive into PDF files. The first test has pdftotext turn the file back
 * into text, so that head, foot, page numbers and body are checked as a reader of the finished
 * file gets them; the second gives a path that cannot be created and expects a failed print, no
 * file and an idle printer. The first needs pdftotext to be installed.
 */
#include "vtest.h"
#include "VTestWorkWait.h"

#include "PrintFixture.h"
#include "VArchiviPrintTemplate.h"

#include "VPMeasureQt.h"
#include "VPOutputPdf.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text of each page of a PDF, as a reader of the file gets it.
QStringList pdfPages(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Problems come back as a single page that holds the message, so a test expecting three pages
    // fails on the count.
    if (tool.isEmpty())
        return {QStringLiteral("pdftotext is missing: tools/deps.sh installs poppler-utils")};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(VTestWorkWaitMs(30000)) || p.exitCode() != 0)
        return {QString::fromUtf8(p.readAllStandardError())};
    // pdftotext ends each page with a form feed, so three pages split into four pieces; the empty
    // last piece is dropped below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// Templates printed into real PDF files and read back.
class tst_VArchiviPrintPdf : public QObject {
    Q_OBJECT
private slots:
    void headFootAndNumbersOnEveryPage()
    {
        PrintArchive a;
        VPMeasureQt measure;
        VPrinter printer(&measure);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
        VPOutputPdf pdf(path, QStringLiteral("Prova"));
        QStringList body;
        // arg() replaces both %1 in the line: for 120 the command is {Prova.Importo(120,5)}, which
        // the kind's number format prints as 120,50.
        for (int i = 1; i <= 120; ++i)
            body << QStringLiteral("Voce %1 dell'archivio {Prova.Nome}, importo {Prova.Importo(%1,5)}").arg(i);
        VArchiviPrintTemplate t;
        // A fixed date makes {Stampa.Data} print 05/03/2024 on any day.
        t.SetDate(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        t.SetTemplate(body.join(u'\n').toUtf8(), QByteArrayLiteral("Computo di {Prova.Nome} al {Stampa.Data}"),
                      QByteArrayLiteral("Fine della pagina"),
                      QByteArrayLiteral("Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}"));
        const int pages = t.Print(a.archive.get(), printer, pdf, QStringLiteral("Prova"));
        QCOMPARE(pages, 3);
        QVERIFY(t.GetErrors().isEmpty());

        const QStringList texts = pdfPages(path);
        QCOMPARE(texts.size(), 3);
        int voci = 0;
        for (int p = 0; p < texts.size(); ++p) {
            const QString &page = texts.at(p);
            QVERIFY2(page.contains(QStringLiteral("Computo di Casa al 05/03/2024")), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Fine della pagina")), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Pagina %1 di 3").arg(p + 1)), qPrintable(page));
            QVERIFY(!page.contains(u'{'));
            // Added up over the pages, so a line lost or printed twice at a page break moves the
            // total away from 120.
            voci += int(page.count(QStringLiteral("dell'archivio Casa, importo")));
        }
        QCOMPARE(voci, 120);
        // The temporary folder goes away with the test; this variable names a path to keep a copy
        // at. QFile::copy does not replace an existing file.
        if (qEnvironmentVariableIsSet("LUMO_KEEP_PDF"))
            QFile::copy(path, qEnvironmentVariable("LUMO_KEEP_PDF"));
        QVERIFY(texts.last().contains(QStringLiteral("Voce 120 dell'archivio Casa, importo 120,50")));
    }

    void unwritableFileFailsAndLeavesNothing()
    {
        PrintArchive a;
        VPrinter printer;
        QTemporaryDir dir;
        // The folder "manca" is never made, so the file cannot be created.
        const QString path = dir.filePath(QStringLiteral("manca/stampa.pdf"));
        VPOutputPdf pdf(path);
        VArchiviPrintTemplate t;
        t.SetTemplate(QByteArrayLiteral("testo"));
        QCOMPARE(t.Print(a.archive.get(), printer, pdf), -1);
        QVERIFY(!printer.GetError().isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(printer.GetState(), int(VPrinter::Idle));
    }
};

VTEST_CLASS(tst_VArchiviPrintPdf)
#include "tst_VArchiviPrintPdf.moc"
