// Collects the laws ("{legge}" .. "{fine legge}") of N rich-text
// descriptions (default 100,000), written the way a word processor writes a
// price list's descriptions, about a third of them with one or two laws out
// of sixty. Three figures, each the median of R runs (default 5), in MB of
// RTF per second of thread CPU time:
//   extract   the plain text of every description (VEditorRtfToText), the
//             baseline;
//   collect   the spans of every description read into a document, each TAG
//             recorded with its element, as the summary does for one text;
//   refresh   the summary's whole refresh of a job database whose price list
//             holds the descriptions (database reading and the laws table
//             included);
//   window    the laws summary's window opened on that database: made,
//             refreshed, its grids and filters filled and painted once
//             (offscreen unless another platform is set).
// and the ratios of collect and refresh to extract, and of window to
// refresh (the collection alone).
#include "VArchiviDatabases.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoLeggiDlg.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VEditorRtfToText.h"

#include <QByteArray>
#include <QApplication>
#include <QList>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QByteArray paragraph(QRandomGenerator &rng, bool withLaw)
{
    static const char *const words[] = {
        "Muratura", "di", "mattoni", "pieni", "forati", "in", "malta", "cementizia", "spessore", "cm",
        "Intonaco", "civile", "per", "interni", "esterni", "Pavimento", "gres", "porcellanato", "posato",
        "colla", "Fornitura", "posa", "opera", "tubazione", "PVC", "diametro", "mm", "compreso", "ogni",
        "onere", "magistero", "Calcestruzzo", "classe", "resistenza", "armato", "Scavo", "sezione",
        "obbligata", "terreno", "qualsiasi", "natura", "Tinteggiatura", "pareti", "soffitti", "idropittura",
        "lavabile", "due", "mani", "Serramento", "alluminio", "vetrocamera", "qualit\\'e0", "perch\\'e9",
        "\\'e8", "pi\\'f9", "\\'80/m\\'b2", "\\{breve\\}", "\\{fine breve\\}"};
    const int count = int(sizeof words / sizeof *words);
    QByteArray p = "\\pard\\plain \\s0\\ql\\sa120\\f0\\fs20 ";
    const int target = 60 + int(rng.bounded(160));
    const int lawAt = withLaw ? int(rng.bounded(target)) : -1;
    int length = 0;
    bool lawDone = false;
    while (length < target) {
        if (!lawDone && length >= lawAt && lawAt >= 0) {
            p += "secondo {\\b \\{legge\\}}D.Lgs. " + QByteArray::number(int(rng.bounded(60)) + 1)
                 + "/2008{\\b \\{fine legge\\}} ";
            lawDone = true;
        }
        const int style = int(rng.bounded(12));
        const char *w = words[rng.bounded(count)];
        if (style == 0)
            p += "{\\b ", p += w, p += "}";
        else if (style == 1)
            p += "{\\i\\cf1 ", p += w, p += "}";
        else
            p += w;
        p += ' ';
        length += int(qstrlen(w)) + 1;
    }
    p += "\\par\n";
    return p;
}

QList<QByteArray> makeDescriptions(long n)
{
    QRandomGenerator rng(4711);
    QList<QByteArray> out;
    out.reserve(n);
    for (long i = 0; i < n; ++i) {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                         "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\n"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
                         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\n";
        rtf += paragraph(rng, rng.bounded(3) == 0);
        if (rng.bounded(2) == 0)
            rtf += paragraph(rng, rng.bounded(6) == 0);
        rtf += "}\n";
        out.append(rtf);
    }
    return out;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The median CPU seconds of runs of work.
double timed(int runs, const std::function<void()> &work)
{
    QList<double> seconds;
    for (int r = 0; r < runs; ++r) {
        const double start = cpuSeconds();
        work();
        seconds << qMax(cpuSeconds() - start, 1e-9);
    }
    return median(seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    if (n <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_tags [descriptions] [runs]\n");
        return 2;
    }
    const QList<QByteArray> descriptions = makeDescriptions(n);
    qint64 bytes = 0;
    for (const QByteArray &d : descriptions)
        bytes += d.size();
    const double mb = double(bytes) / 1e6;

    QTemporaryDir dir;
    VArchiviDatabaseInit();
    VArchiviRiepilogoTags::SetDatabaseFolder(dir.filePath("dati"));
    VdbDatabase *db = VArchiviCreateDatabase(dir.filePath("Lavori.db"));
    if (!db) {
        std::fprintf(stderr, "no job database\n");
        return 1;
    }
    VArchiviDatabases::Instance().SetCurrent(db);
    db->Execute("CREATE TABLE Elenco (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, Text BLOB, ViewText TEXT)");
    {
        VdbTransaction t(db);
        long id = 0;
        for (const QByteArray &d : descriptions)
            db->Execute("INSERT INTO Elenco (Id, IdArchivio, Codice, Text) VALUES (?, 1, '', ?)", {qlonglong(++id), d});
        t.CommitTrans();
    }

    qint64 chars = 0;
    const double extract = timed(runs, [&] {
        chars = 0;
        for (const QByteArray &d : descriptions)
            chars += VEditorRtfToText(d, -1, 1).size();
    });

    int found = 0;
    {
        VArchiviRiepilogoLeggi summary;
        db->Execute("ALTER TABLE Elenco RENAME TO ElencoPieno");
        summary.Refresh(); // the laws database open, nothing scanned
        db->Execute("ALTER TABLE ElencoPieno RENAME TO Elenco");
        const double collect = timed(runs, [&] {
            long id = 0;
            for (const QByteArray &d : descriptions)
                summary.AnalizeInDocument(d, 1, ++id, QStringLiteral("Articoli"), VArchiviRiepilogoTags::KindElenco);
        });
        const double refresh = timed(runs, [&] { summary.Refresh(); });
        const double window = timed(runs, [&] {
            VArchiviRiepilogoLeggiDlg dlg(summary);
            dlg.Refresh();
            dlg.show();
            dlg.grab();
        });
        found = int(summary.GetFound().size());
        if (chars <= 0 || found <= 0) {
            std::fprintf(stderr, "nothing extracted or collected\n");
            return 1;
        }
        std::printf("tags: %ld descriptions, %.1f MB of RTF, %d laws, median of %d runs (CPU):\n", n, mb, found, runs);
        std::printf("  extract  %.3f s  %.1f MB/s\n", extract, mb / extract);
        std::printf("  collect  %.3f s  %.1f MB/s  %.2f of extract\n", collect, mb / collect, extract / collect);
        std::printf("  refresh  %.3f s  %.1f MB/s  %.2f of extract\n", refresh, mb / refresh, extract / refresh);
        std::printf("  window   %.3f s  %.1f MB/s  %.2f x refresh (the collection alone)\n", window, mb / window,
                    window / refresh);
    }
    VArchiviDatabases::Instance().FreeAll();
    return 0;
}
