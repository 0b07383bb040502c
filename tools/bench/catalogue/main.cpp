// bench_catalogue [<top folders>]
//
// Makes the demo job database and adds a catalogue of that many top folders
// (25 by default: 10,000 rows), each holding 19 job folders, every folder
// 19 archives. Then times, once each over the whole catalogue: opening it
// (every row in memory), finding the deepest archive by its path, renaming
// a job folder, moving it under another top folder, recycling it and
// restoring it. Prints the milliseconds of each and the rows per second of
// the opening; a step that grows with the catalogue (a statement per row,
// a quadratic walk) shows here, not as a test's time limit.
#include "DemoData.h"
#include "VArchiviCreate.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTypeFolder = 250;
constexpr int kArchiveType = 4;

long add(VdbDatabase &db, long parent, const QString &name, int type, int lavoro = 0)
{
    db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([IdParent],[Name],[Type],[Lavoro]) VALUES (?,?,?,?)"),
               {parent ? QVariant(qlonglong(parent)) : QVariant(), name, type, lavoro});
    return long(db.GetLastInsertId());
}

int fill(VdbDatabase &db, int tops)
{
    VdbTransaction trans(db);
    int rows = 0;
    QList<long> folders;
    for (int top = 0; top < tops; ++top) {
        const long t = add(db, 0, QStringLiteral("Gruppo %1").arg(top), kTypeFolder);
        folders << t;
        for (int f = 0; f < 19; ++f)
            folders << add(db, t, QStringLiteral("Lavoro %1-%2").arg(top).arg(f), kTypeFolder, 1);
    }
    rows += int(folders.size());
    for (long f : folders)
        for (int a = 0; a < 19; ++a, ++rows)
            add(db, f, QStringLiteral("Archivio %1").arg(a), kArchiveType);
    trans.CommitTrans();
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int tops = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 25;
    try {
        QTemporaryDir dir;
        DemoData(dir.path()).Create();
        VdbDatabase db;
        db.Open(DemoData::JobFile(dir.path()));
        const int rows = fill(db, tops);
        VArchiviCreate *kind = VArchiviCreate::Find(kArchiveType);
        if (!kind) {
            std::fprintf(stderr, "bench_catalogue: archive type %d is not installed\n", kArchiveType);
            return 2;
        }
        QElapsedTimer clock;
        bool ok = true;
        const auto lap = [&clock](const char *what) {
            std::printf("  %-28s %8.1f ms\n", what, clock.nsecsElapsed() / 1e6);
            clock.restart();
        };
        std::printf("bench_catalogue: %d rows in %d top folders\n", rows, tops);
        VArchiviTable t(&db);
        clock.start();
        t.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        const double openMs = clock.nsecsElapsed() / 1e6;
        lap("open (every row):");
        const int last = tops - 1;
        const QString path = QStringLiteral("Gruppo %1\\Lavoro %1-18\\Archivio 18.%2").arg(last).arg(kind->GetExtensionIO());
        ok = VArchiviId(&db, path) != 0 && ok;
        lap("find by path:");
        const long job = t.Find(QStringLiteral("Lavoro 1-4"), t.Find(QStringLiteral("Gruppo 1"), nullptr, kTypeFolder), kTypeFolder)->GetId();
        clock.restart();
        t.Move(job);
        t.Edit();
        t.m_Name = QStringLiteral("Lavoro rinominato");
        t.Update();
        lap("rename a job folder:");
        const long target = t.Find(QStringLiteral("Gruppo 0"), nullptr, kTypeFolder)->GetId();
        ok = t.ReParent(job, target) == 1 && ok;
        lap("move it:");
        t.MarkAsDelete(t.Get(job));
        lap("recycle it:");
        t.MarkAsUndelete(t.Get(job), target);
        lap("restore it:");
        ok = t.Get(job) && t.Get(job)->CountAllChildren() == 19 && ok;
        std::printf("  opening: %.0f rows/s\n", rows / (openMs / 1000.0));
        if (!ok)
            std::fprintf(stderr, "bench_catalogue: a step did not do its work\n");
        return ok ? 0 : 1;
    } catch (const VException &e) {
        std::fprintf(stderr, "bench_catalogue: %s\n", qPrintable(e.fullMessage()));
        return 2;
    }
}
