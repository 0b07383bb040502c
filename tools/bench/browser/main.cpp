// bench_browser [<archives>]
//
// Makes the demo job database, adds a folder holding that many archives
// (10,000 by default) and times, best of three: reading the catalogue's rows
// alone (the catalogue opened, every row in memory), and the browser page
// listing that folder (the catalogue opened, the path walked, the folder's
// rows listed with type, date and note). Prints both, the rows per second of
// the listing and its ratio to the reading alone.
#include "COpenSaveArchivio.h"
#include "DemoData.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    try {
        QTemporaryDir dir;
        DemoData(dir.path()).Create();
        VdbDatabase db;
        db.Open(DemoData::JobFile(dir.path()));
        long folder = 0;
        {
            VdbTransaction trans(db);
            db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[Lavoro]) VALUES ('Archivio storico',250,0)"));
            folder = long(db.GetLastInsertId());
            for (int i = 0; i < count; ++i)
                db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[IdParent],[Creation],[Note]) VALUES (?,?,?,?,?)"),
                           {QStringLiteral("Capitolato %1").arg(i, 5, 10, QLatin1Char('0')), 4, qlonglong(folder),
                            QStringLiteral("2024-05-%1 09:30:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Nota\tdel capitolato %1\r\nseconda riga").arg(i)});
            trans.CommitTrans();
        }
        double readMs = 1e9, listMs = 1e9;
        int rows = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            {
                VArchiviTable table(&db);
                table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
            }
            readMs = std::min(readMs, t.nsecsElapsed() / 1e6);
            COpenSaveArchivio::s_lCurrentFolder = folder;
            COpenSaveArchivio::s_nCurrentType = 255;
            t.restart();
            COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, &db);
            page.Init();
            listMs = std::min(listMs, t.nsecsElapsed() / 1e6);
            rows = int(page.Rows().size());
        }
        std::printf("archives in the folder: %d, listed: %d\n", count, rows);
        std::printf("catalogue rows read alone: %.1f ms\n", readMs);
        std::printf("browser listing the folder: %.1f ms (%.0f rows/s)\n", listMs, rows / (listMs / 1000.0));
        std::printf("ratio listing / reading alone: %.2f\n", listMs / readMs);
        return rows == count ? 0 : 1;
    } catch (const VException &e) {
        std::fprintf(stderr, "bench_browser: %s\n", qPrintable(e.fullMessage()));
        return 2;
    }
}
