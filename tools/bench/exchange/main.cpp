// Exchange-file throughput: generates a file of N elements (20 parameters and
// 3 assigned articles each), reads it into element records as the assign-data
// dialog does, writes the records back in the same form and prints MB/s for
// both. The written file must equal the generated one byte for byte.
//
// The read also runs in fresh processes of their own (this program with
// "read"), as a user's process meets the file: no heap warmed by the
// generation step. Their median of five is set against `wc -l` on the same
// file, timed in turns with them.
//
// usage: bench_exchange [elements=100000] [folder to keep the files in]
//        bench_exchange read <file> [parts]: only reads the file into records
//        (in that many parts; by default as many as the processors this
//        process may use); prints MB/s, the elements, and the peak memory
//        against the file's size
#include "CAssignDataContent.h"
#include "CAssignDataFile.h"
#include "CQrzTextArchive.h"
#include "DemoData.h"

#include "VException.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <ctime>
#include <malloc.h>

using Elem = CQrzElemInfo;

namespace {

// The model as the assign-data dialog holds it.
using Model = CAssignDataContent;

Model generate(int count)
{
    Model m;
    for (int i = 0; i < 20; ++i)
        m.livelli.infos.append({QStringLiteral("L%1").arg(i), QStringLiteral("Livello %1").arg(i), i * 3.0, 0});
    for (int i = 0; i < 4; ++i)
        m.fasi.infos.append({QStringLiteral("F%1").arg(i), QStringLiteral("Fase %1").arg(i)});
    // Names and values as the modelling application writes them for a wall.
    static const char *const names[20] = {
            "Vincolo di base", "Offset di base", "Altezza non collegata", "Vincolo superiore", "Offset superiore",
            "Lunghezza", "Area", "Volume", "Spessore", "Larghezza", "Commenti", "Contrassegno", "Struttura",
            "Funzione", "Materiale strutturale", "Codice di assieme", "Descrizione assieme",
            "Estensione inferiore", "Estensione superiore", "Profondit\xE0 di taglio"};
    for (int n = 0; n < count; ++n) {
        Elem e;
        e.elemKey = QStringLiteral("5a7d1c2e-7d3f-4b8a-9c1e-%1-%2")
                            .arg(n, 12, 16, QLatin1Char('0'))
                            .arg(0x1a2b0 + n, 8, 16, QLatin1Char('0'));
        e.elemNumber = QString::number(100000 + n);
        e.name = QStringLiteral("Muro di base: Generico - %1 mm").arg(100 + 50 * (n % 8));
        e.family = QStringLiteral("Muro di base");
        e.revitCats = {{-2000011, QStringLiteral("Muri")}};
        e.levelId = QStringLiteral("L%1").arg(n % 20);
        e.creationPhaseId = QStringLiteral("F1");
        e.workset = QStringLiteral("Workset1");
        for (int p = 0; p < 20; ++p) {
            const QString name = QString::fromLatin1(names[p]);
            const double value = (n % 97) * 0.25 + p;
            e.elmParams.insert(name, {name, QStringLiteral("%1 mm").arg(value * 1000, 0, 'f', 2)});
            Elem::CQrzParamInfo info;
            info.name = name;
            info.value = value;
            e.params.append(info);
        }
        e.SortParams();
        e.materials = {QStringLiteral("Calcestruzzo"), QStringLiteral("Acciaio")};
        for (int a = 0; a < 3; ++a) {
            Elem::CQrzArtInfo row;
            row.bancaDati = quint8(1 + a % 2);
            row.idArticolo = 1000 + (n * 3 + a) % 5000;
            row.partiUguali = QStringLiteral("2");
            row.lunghezza = QStringLiteral("\"Lunghezza\"");
            row.altezza = a == 2 ? QStringLiteral("\"Altezza\"*0,5") : QString();
            row.sequenza = a + 1;
            e.artInfos.append(row);
        }
        e.inheritArt = 0;
        e.typeKey = QStringLiteral("9b3e2f10-1c4d-4e5f-8a9b-%1-%2")
                            .arg(n % 200, 12, 16, QLatin1Char('0'))
                            .arg(0x2c3d0 + n % 200, 8, 16, QLatin1Char('0'));
        m.elementi.append(e);
    }
    return m;
}

bool writeModel(const QString &path, const Model &m)
{
    try {
        DemoData::WriteAssignFile(path, m);
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return false;
    }
    return true;
}

// The file read as the assign-data dialog reads it.
[[gnu::noinline]] Model readModel(const QString &path, int parts = 0)
{
    Model m;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return m;
    CQrzTextArchive ar(&file, CQrzTextArchive::Load);
    CAssignDataFile::ReadInParts(ar, m, parts);
    if (!ar.StopReason().isEmpty())
        std::fprintf(stderr, "stopped at line %lld: %s\n", ar.StopLine(), qPrintable(ar.StopReason()));
    return m;
}

// Processor time of the process: the figure that stays put on a busy machine.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The process's own peak resident memory (VmHWM belongs to the address
// space, so unlike the resource usage it does not carry the parent's peak
// over a fork and exec).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Reading alone, in this process as it started.
int readOnly(const QString &path, int parts)
{
    const double mb = double(QFile(path).size()) / 1e6;
    const double before = peakMegabytes();
    QElapsedTimer t;
    t.start();
    const double cpu = cpuSeconds();
    const Model m = readModel(path, parts);
    const double s = double(t.nsecsElapsed()) / 1e9;
    const double c = cpuSeconds() - cpu;
    const double peak = peakMegabytes();
    std::printf("read in a fresh process: %lld elements, file %.1f MB: %.3f s  %.1f MB/s  (processor %.3f s, %.1f MB/s)\n",
                qlonglong(m.elementi.size()), mb, s, mb / s, c, mb / c);
    std::printf("  peak memory %.1f MB (%.1f MB at start): %.2f x the file; %.0f bytes per element above the start\n", peak,
                before, peak / mb, m.elementi.isEmpty() ? 0.0 : (peak - before) * 1e6 / double(m.elementi.size()));
    return m.elementi.isEmpty() ? 1 : 0;
}

struct FreshRun {
    double seconds = -1; // of the reading, as the process measured it
    QByteArray output;
};

// The file read into records by a process of its own (this program with
// "read").
FreshRun freshRead(const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setReadChannel(QProcess::StandardOutput);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("read"), path});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    FreshRun run;
    run.output = process.readAllStandardOutput();
    static const QRegularExpression seconds(QStringLiteral("MB: ([0-9.]+) s "));
    const QRegularExpressionMatch match = seconds.match(QString::fromUtf8(run.output));
    if (match.hasMatch())
        run.seconds = match.captured(1).toDouble();
    return run;
}

// Wall seconds of a program's whole run; -1 when it did not run to a good end.
double programSeconds(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && qstrcmp(argv[1], "read") == 0)
        return readOnly(QString::fromLocal8Bit(argv[2]), argc == 4 ? atoi(argv[3]) : 0);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    QTemporaryDir tmp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path());
    const QString source = dir.filePath(QStringLiteral("elementi.txt"));
    const QString back = dir.filePath(QStringLiteral("risultato.txt"));

    if (!writeModel(source, generate(count))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
        return 1;
    }
    const double mb = double(QFile(source).size()) / 1e6;

    // The first read also pays for the kernel's first touch of the memory the
    // records take, which on a busy virtual machine costs more than the
    // reading itself; the second read reuses that memory (freed memory stays
    // with the process) and measures the reader.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    QElapsedTimer t;
    double cpu = 0;
    double readS = 0;
    double readCpu = 0;
    double coldS = 0;
    double coldCpu = 0;
    Model read;
    for (int pass = 0; pass < 2; ++pass) {
        read = Model();
        t.restart();
        cpu = cpuSeconds();
        read = readModel(source);
        readS = double(t.nsecsElapsed()) / 1e9;
        readCpu = cpuSeconds() - cpu;
        if (pass == 0) {
            coldS = readS;
            coldCpu = readCpu;
        }
    }
    if (read.elementi.size() != count) {
        std::fprintf(stderr, "read %lld elements of %d\n", qlonglong(read.elementi.size()), count);
        return 1;
    }

    t.restart();
    cpu = cpuSeconds();
    if (!writeModel(back, read)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(back));
        return 1;
    }
    const double writeS = double(t.nsecsElapsed()) / 1e9;
    const double writeCpu = cpuSeconds() - cpu;

    QFile a(source);
    QFile b(back);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
        std::fprintf(stderr, "the file written back differs from the one read\n");
        return 1;
    }
    // The same file read by processes of their own, against `wc -l` on it:
    // both medians of five runs, taken in turns so that the machine's load
    // weighs on both alike.
    QList<FreshRun> fresh;
    QList<double> wc;
    for (int run = 0; run < 5; ++run) {
        const FreshRun read = freshRead(source);
        if (read.seconds < 0) {
            std::fprintf(stderr, "the fresh process did not read the file\n");
            return 1;
        }
        fresh.append(read);
        if (const double s = programSeconds(QStringLiteral("wc"), {QStringLiteral("-l"), source}); s > 0)
            wc.append(s);
    }
    std::printf("elements %d, file %.1f MB\n", count, mb);
    std::printf("read  (first) %.3f s  %.1f MB/s  (processor %.3f s, %.1f MB/s)\n", coldS, mb / coldS, coldCpu,
                mb / coldCpu);
    std::printf("read  %.3f s  %.1f MB/s  (processor %.3f s, %.1f MB/s)\n", readS, mb / readS, readCpu, mb / readCpu);
    std::printf("write %.3f s  %.1f MB/s  (processor %.3f s, %.1f MB/s; the write includes the file's sync to disk)\n",
                writeS, mb / writeS, writeCpu, mb / writeCpu);
    std::sort(fresh.begin(), fresh.end(), [](const FreshRun &a, const FreshRun &b) { return a.seconds < b.seconds; });
    const FreshRun &middle = fresh[fresh.size() / 2];
    std::printf("%s", middle.output.constData());
    std::printf("fresh read, median of %lld: %.3f s  %.1f MB/s\n", qlonglong(fresh.size()), middle.seconds, mb / middle.seconds);
    if (wc.size() == fresh.size()) {
        const double w = median(wc);
        std::printf("wc -l on the same file, median of %lld: %.3f s; the fresh read takes %.1f x as long\n",
                    qlonglong(wc.size()), w, middle.seconds / w);
    } else {
        std::printf("wc -l did not run: no reference\n");
    }
    return 0;
}
