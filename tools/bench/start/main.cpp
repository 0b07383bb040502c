// bench_start [runs]: the time from starting LumoServerN by automation until
// its bus name is served, against a reference measured in the same run the
// same way: a bare QCoreApplication (this program with --reference) taking a
// bus name. Beside them bench_start_windowed, the least a program that may
// show windows does (Qt's widget libraries, a QApplication when there is a
// display): the floor of any start that keeps windows in the serving process.
// Each is started once to warm the caches, then `runs` times (5 by default)
// in turn; the medians and their ratios are printed with the load average,
// for a start without a display and one on the offscreen platform.
// It runs on a private session bus (dbus-run-session) and a private home,
// pinned to processors 0 and 1 (as taskset -c 0,1), or to the processors
// that LUMO_BENCH_CPUS lists ("6,7"), when another measurement holds 0 and 1.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sched.h>

namespace {

const char *const kReferenceName = "LumoBench.Reference";
const char *const kServerName = "LumoServerN.Application";
const char *const kWindowedName = "LumoBench.Windowed";
const char *const kOwnBus = "LUMO_BENCH_START_BUS";
const char *const kCpus = "LUMO_BENCH_CPUS";
const int kWaitMs = 30000;

int reference(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return QDBusConnection::sessionBus().registerService(QLatin1String(kReferenceName)) ? 0 : 1;
}

// Milliseconds from the start of the program until its name is on the bus;
// negative when it never came.
double startUntilServed(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                        const QString &name)
{
    QDBusServiceWatcher watcher(name, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    double ms = -1;
    QElapsedTimer clock;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, [&] {
        ms = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    process.start(program, arguments);
    loop.exec();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

// The processors to run on: LUMO_BENCH_CPUS (numbers apart by commas), 0
// and 1 when it is not set; empty when it names none that exist.
QList<int> processors()
{
    if (!qEnvironmentVariableIsSet(kCpus))
        return {0, 1};
    QList<int> cpus;
    for (const QByteArray &item : qgetenv(kCpus).split(',')) {
        bool ok = false;
        const int cpu = item.trimmed().toInt(&ok);
        if (!ok || cpu < 0 || cpu >= CPU_SETSIZE)
            return {};
        cpus.append(cpu);
    }
    return cpus;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("?");
}

int measure(int runs, const QString &cpus)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString server = QCoreApplication::applicationDirPath() + QStringLiteral("/LumoServerN");
    const QString windowed = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_start_windowed");
    QTemporaryDir home;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("HOME"), home.path());
    base.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    base.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    base.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    struct Mode {
        const char *name;
        QProcessEnvironment env;
    };
    QProcessEnvironment windowless = base;
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        windowless.remove(QLatin1String(v));
    QProcessEnvironment offscreen = windowless;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Mode modes[] = {{"without a display", windowless}, {"offscreen", offscreen}};

    std::printf("bench_start: %d runs, processors %s, load average %s\n", runs, qPrintable(cpus),
                qPrintable(loadAverage()));
    int failures = 0;
    for (const Mode &mode : modes) {
        QList<double> bare, least, lumo;
        for (int i = -1; i < runs; ++i) {
            const double b = startUntilServed(self, {QStringLiteral("--reference")}, mode.env,
                                              QLatin1String(kReferenceName));
            const double w = startUntilServed(windowed, {}, mode.env, QLatin1String(kWindowedName));
            const double l = startUntilServed(server, {QStringLiteral("-Automation")}, mode.env,
                                              QLatin1String(kServerName));
            if (b < 0 || w < 0 || l < 0) {
                std::fprintf(stderr, "bench_start: a start did not take its bus name (%s)\n", mode.name);
                ++failures;
                break;
            }
            if (i >= 0) {
                bare.append(b);
                least.append(w);
                lumo.append(l);
            }
        }
        if (bare.isEmpty())
            continue;
        const double mb = median(bare), mw = median(least), ml = median(lumo);
        std::printf("%-18s bare QCoreApplication %7.1f ms  LumoServerN %7.1f ms  ratio %.2f\n", mode.name, mb, ml,
                    ml / mb);
        std::printf("%-18s windowed floor %7.1f ms (ratio %.2f); LumoServerN / floor %.2f\n", "", mw, mw / mb,
                    ml / mw);
    }
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--reference") == 0)
        return reference(argc, argv);
    // Every start on a bus of this run's own.
    if (!qEnvironmentVariableIsSet(kOwnBus)) {
        qputenv(kOwnBus, "1");
        QCoreApplication app(argc, argv);
        QStringList arguments = app.arguments();
        arguments[0] = QCoreApplication::applicationFilePath();
        arguments.prepend(QStringLiteral("--"));
        QProcess bus;
        bus.setProcessChannelMode(QProcess::ForwardedChannels);
        bus.start(QStringLiteral("dbus-run-session"), arguments);
        if (!bus.waitForFinished(-1) || bus.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "bench_start: dbus-run-session did not run\n");
            return 1;
        }
        return bus.exitCode();
    }
    const QList<int> cpus = processors();
    cpu_set_t set;
    CPU_ZERO(&set);
    QStringList names;
    for (int cpu : cpus) {
        CPU_SET(cpu, &set);
        names.append(QString::number(cpu));
    }
    if (cpus.isEmpty() || sched_setaffinity(0, sizeof set, &set) != 0) {
        std::fprintf(stderr, "bench_start: cannot run on the processors %s names\n", kCpus);
        return 1;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "bench_start: no session bus\n");
        return 1;
    }
    return measure(runs, names.join(QLatin1Char(',')));
}
