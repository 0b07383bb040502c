// bench_assigndata [articles elements [folder]]: generates the demo data at
// that size (100,000 each by default) in a child process, then opens the
// assign-data dialog on its exchange file (offscreen): the file read whole,
// the archives of the assigned items found, the element tree and the
// archive tree built and the first screen painted. Prints the time of
// opening against the time of reading the file alone, and the parts; then
// the reading of one element's articles when it is first shown, and of
// every element's (as OK or a filter on the codes needs them).
//
// The first opening also runs in a process of its own (this program with
// "open <folder>"), as a user's server meets the file: its peak memory is
// the dialog's, set against the file's size.
#include "CServerStart.h"
#include "CThreadRoom.h"
#include "DemoData.h"

#include "CAssignDataContent.h"
#include "CAssignDataDlg.h"
#include "CAssignDataFamilyPage.h"
#include "CAssignDataFile.h"
#include "CAssignDataModel.h"
#include "CLumoServerApp.h"
#include "CQrzTextArchive.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VException.h"
#include "VRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The process's own peak resident memory (VmHWM belongs to the address
// space, so unlike the resource usage it does not carry the parent's peak
// over a fork and exec).
double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

// The peak of the resident heap and program alone, apart from the mapped
// data banks (VmHWM counts both): sampled every two milliseconds.
class AnonPeak {
public:
    AnonPeak()
        : m_thread([this] {
              while (!m_stop.load()) {
                  m_peak = std::max(m_peak, statusMegabytes("RssAnon"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    double Stop()
    {
        m_stop = true;
        m_thread.join();
        return m_peak;
    }

private:
    std::atomic<bool> m_stop{false};
    double m_peak = 0;
    std::thread m_thread;
};

struct Times {
    double wall = 0;
    double cpu = 0;
    // Resident memory at the end (MB): the heap and the program, mapped files.
    double anon = 0;
    double files = 0;
};

class Stopwatch {
public:
    Stopwatch() : m_cpu(cpuSeconds()) { m_wall.start(); }
    Times Lap() const { return {m_wall.nsecsElapsed() / 1e9, cpuSeconds() - m_cpu, 0, 0}; }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

// The file read into element records, nothing else.
Times readAlone(const QString &path, qsizetype &elements)
{
    const Stopwatch w;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    CAssignDataContent content;
    CQrzTextArchive ar(&file, CQrzTextArchive::Load);
    CAssignDataFile::Read(ar, content);
    elements = content.elementi.size();
    return w.Lap();
}

// The dialog from its creation to its first screen.
Times openDialog(CLumoServerApp &app, const QString &path, qsizetype &nodes)
{
    const Stopwatch w;
    CAssignDataDlg dialog(&app, path);
    dialog.show();
    dialog.Load();
    QApplication::processEvents();
    // Everything shown is painted once.
    dialog.grab();
    Times t = w.Lap();
    t.anon = statusMegabytes("RssAnon");
    t.files = statusMegabytes("RssFile");
    nodes = dialog.GetModel().GetTree().GetNodeCount();
    dialog.hide();
    return t;
}

// The texts of an element's articles read when it is first shown: the last
// element of the tree with articles of its own selected, as a click does.
Times showLastElement(CAssignDataModel &model)
{
    const CTreeElemsTree &tree = model.GetTree();
    int node = CTreeElemsTree::kNone;
    for (int n = tree.GetNodeCount() - 1; n > 0 && node == CTreeElemsTree::kNone; --n) {
        const CQrzElemInfo *elem = tree.GetKind(n) == 6 ? tree.GetElem(n) : nullptr;
        if (elem && !elem->artInfos.isEmpty())
            node = n;
    }
    const Stopwatch w;
    model.SetSelectedNode(node);
    CQrzElemInfo record;
    int kind = 0;
    int index = 0;
    int cat = 0;
    model.GetSelectedElemInfo(record, kind, index, cat);
    return w.Lap();
}

// The data banks of the folder set up for a run, then f(app, exchange file,
// its size in MB); the result of f, or 1 on an error.
template <typename F>
int withApp(const QDir &dir, F &&f)
{
    // Settings (placements, layouts, the data banks) in a folder of the run.
    QTemporaryDir settings;
    VRegistry::SetConfigRoot(settings.path());
    VConfigRegistry::SetConfigProfileName(QStringLiteral("LumoBenchAssignData%1").arg(QCoreApplication::applicationPid()));
    DemoData::WriteBankSettings(dir.path());
    int rc = 0;
    try {
        CLumoServerApp app(dir.filePath(QStringLiteral("LumoServerN")));
        app.GetOwnDatabase().Open(DemoData::JobFile(dir.path()));
        const QString path = DemoData::ElementiFile(dir.path());
        rc = f(app, path, double(QFile(path).size()) / 1e6);
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        rc = 1;
    }
    VArchiviDatabases::Instance().FreeAll();
    return rc;
}

// The dialog opened once in this process as it started.
int openOnce(const QDir &dir)
{
    return withApp(dir, [](CLumoServerApp &app, const QString &path, double mb) {
        const double before = peakMegabytes();
        qsizetype nodes = 0;
        AnonPeak anon;
        const Times t = openDialog(app, path, nodes);
        const double anonPeak = anon.Stop();
        const double peak = peakMegabytes();
        std::printf("  first opening in a process of its own: wall %.3f s, processor %.3f s\n", t.wall, t.cpu);
        std::printf("  peak memory %.1f MB (%.1f MB at start): %.2f x the file\n", peak, before, peak / mb);
        // The data banks are read through a memory map: their pages count
        // as resident too, though the system takes them back at need.
        std::printf("  resident with the dialog open: %.1f MB of the heap and the program, %.1f MB of mapped files\n", t.anon,
                    t.files);
        std::printf("  peak of the heap and the program alone (sampled): %.1f MB: %.2f x the file\n", anonPeak, anonPeak / mb);
        return nodes > 0 ? 0 : 4;
    });
}

// The output of "open" in a child process; empty when it failed.
QByteArray openInChild(const QDir &dir)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("open"), dir.path()});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

int main(int argc, char **argv)
{
    CServerStart::FitHeapsToAddressLimit();
    // The painting's threads, made while there is room, as the program
    // makes them.
    CThreadRoom::KeepPaintingThreads();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The article pages in their panes, as the program shows them.
    CAssignDataFamilyPage::Install();
    if (argc == 3 && qstrcmp(argv[1], "open") == 0)
        return openOnce(QDir(QString::fromLocal8Bit(argv[2])));
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 100000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir tmp;
    const QDir dir(argc > 3 ? QString::fromLocal8Bit(argv[3]) : tmp.path());
    if (!tmp.isValid() || !dir.exists() || articoli <= 0 || elementi <= 0)
        return 2;

    QElapsedTimer t;
    t.start();
    const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo_demodata"));
    if (QProcess::execute(generator, {dir.path(), QString::number(articoli), QString::number(elementi)}) != 0) {
        std::fprintf(stderr, "demo data not generated\n");
        return 3;
    }
    const double generation = t.nsecsElapsed() / 1e9;

    return withApp(dir, [&](CLumoServerApp &app, const QString &path, double mb) {
        qsizetype elements = 0;
        qsizetype nodes = 0;
        // The first read warms the memory the records take; the second is
        // the reference.
        readAlone(path, elements);
        const Times read = readAlone(path, elements);
        const Times first = openDialog(app, path, nodes);
        const Times second = openDialog(app, path, nodes);

        // The parts, through the dialog's logic.
        CAssignDataModel model(&app, path);
        Stopwatch w;
        model.LoadElemInfos();
        const Times load = w.Lap();
        w = Stopwatch();
        model.FillElemTree();
        const Times tree = w.Lap();
        w = Stopwatch();
        model.FillArchiviTree();
        const Times archives = w.Lap();
        const Times shown = showLastElement(model);
        // Every element's texts, as OK or a filter on the codes reads them.
        w = Stopwatch();
        model.GetContent();
        const Times all = w.Lap();

        std::printf("bench_assigndata: %d articles, %lld elements, file %.1f MB, %lld tree nodes (generated in %.1f s)\n",
                    articoli, qlonglong(elements), mb, qlonglong(nodes), generation);
        const auto row = [&](const char *what, const Times &x) {
            std::printf("  %-44s wall %.3f s (%.2f x reading)  processor %.3f s (%.2f x reading)\n", what, x.wall,
                        x.wall / read.wall, x.cpu, x.cpu / read.cpu);
        };
        row("reading the file alone:", read);
        row("opening the dialog, first time:", first);
        row("opening the dialog, second time:", second);
        row("  reading and finding the archives:", load);
        row("  building the element tree:", tree);
        row("  listing the archives:", archives);
        row("an element's articles when first shown:", shown);
        row("every element's articles (OK, code filter):", all);
        std::printf("  peak memory of this process: %.1f MB\n", peakMegabytes());
        std::fflush(stdout);
        const QByteArray child = openInChild(dir);
        std::fputs(child.constData(), stdout);
        if (elements != elementi) {
            std::fprintf(stderr, "read %lld elements of %d\n", qlonglong(elements), elementi);
            return 4;
        }
        return child.isEmpty() ? 5 : 0;
    });
}
