// bench_generadlg [articles elements]: generates the demo data at that size
// (1,000 articles and 100,000 elements by default) in a child process, opens
// the measurement generation dialog on the demo exchange file, picks the
// job's measurement archive and presses OK, twice (the second run updates
// what the first made). For each run it prints the time from OK to the
// progress window, the longest wait of the interface while the progress
// shows (a 5 ms timer that can only tick when the run lets the interface
// handle its events), the whole run and its rows per second.
#include "BenchGeneraDemo.h"

#include "CGeneraCmpCntDlg.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Watches the progress window appear and the interface's event loop tick.
class Watch : public QObject {
public:
    explicit Watch(QElapsedTimer &clock) : m_clock(clock)
    {
        m_ticker.setInterval(5);
        connect(&m_ticker, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            if (shownMs >= 0 && lastTick >= 0)
                longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        qApp->installEventFilter(this);
        m_ticker.start();
    }
    ~Watch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && shownMs < 0 && o->objectName() == QLatin1String("VProgressDialog")) {
            shownMs = m_clock.elapsed();
            lastTick = shownMs;
        }
        if (e->type() == QEvent::Hide && o->objectName() == QLatin1String("VProgressDialog") && hiddenMs < 0) {
            hiddenMs = m_clock.elapsed();
            // What follows (the report) is no longer the run's.
            if (lastTick >= 0)
                longestGap = std::max(longestGap, hiddenMs - lastTick);
            m_ticker.stop();
        }
        return false;
    }
    qint64 shownMs = -1;
    qint64 hiddenMs = -1;
    qint64 lastTick = -1;
    qint64 longestGap = 0;

private:
    QElapsedTimer &m_clock;
    QTimer m_ticker;
};

struct Run {
    int result = -1;
    double read = 0;
    double seconds = 0;
    qint64 shownMs = -1;
    qint64 longestGap = -1;
    QString report;
};

Run generate(CLumoServerApp &app, long archive, const QString &input, const QString &work, BenchQuiet &prompt)
{
    Run r;
    QFile::remove(work);
    QFile::copy(input, work);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    CGeneraCmpCntDlg dialog(&app, work);
    dialog.show();
    QElapsedTimer t;
    t.start();
    dialog.Carica();
    r.read = t.nsecsElapsed() / 1e9;
    if (!dialog.SelezionaArchivio(archive))
        return r;
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    {
        Watch watch(clock);
        dialog.accept();
        r.seconds = clock.nsecsElapsed() / 1e9;
        // A progress window deleted while shown may leave without a hide.
        if (watch.shownMs >= 0 && watch.hiddenMs < 0)
            watch.longestGap = std::max(watch.longestGap, clock.elapsed() - watch.lastTick);
        r.shownMs = watch.shownMs;
        r.longestGap = watch.shownMs >= 0 ? watch.longestGap : -1;
    }
    r.result = dialog.GetResult();
    r.report = prompt.report;
    return r;
}

long rows(const QString &report, const QString &start)
{
    for (const QString &line : report.split(QStringLiteral("\r\n")))
        if (line.startsWith(start))
            return line.mid(start.size()).section(QLatin1Char(' '), 0, 0).toLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    qapp.setStyle(QStringLiteral("Fusion"));
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 1000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (articoli <= 0 || elementi <= 0)
        return 2;
    BenchGeneraDemo demo;
    if (!demo.Make(articoli, elementi, QStringLiteral("LumoBenchGeneraDlg")))
        return 3;
    int rc = 0;
    BenchQuiet prompt;
    try {
        CLumoServerApp app(demo.Program());
        demo.Open(app);
        const long archive = BenchGeneraDemo::Misure(app);
        const QString input = demo.GeneraFile();
        const QString work = demo.Path(QStringLiteral("genera-lavoro.txt"));
        const Run first = generate(app, archive, input, work, prompt);
        const Run again = generate(app, archive, input, work, prompt);
        const long created = rows(first.report, QStringLiteral("Sono state create "));
        const long updated = rows(again.report, QStringLiteral("Sono state aggiornate "));
        if (first.result != 1 || again.result != 1 || created == 0 || updated != created || prompt.others) {
            std::fprintf(stderr, "generation failed: results %d %d, created %ld, then updated %ld\n", first.result, again.result, created,
                         updated);
            rc = 4;
        }
        std::printf("bench_generadlg: %d articles, %d elements, %ld quantity rows\n", articoli, elementi, created);
        for (const auto &[name, r] : {std::pair{"first run", first}, std::pair{"re-run   ", again}}) {
            std::printf("  %s: file read %.2f s; OK to progress shown %lld ms; longest wait of the interface while it shows %lld ms; "
                        "run %.2f s (%.0f rows/s)\n",
                        name, r.read, r.shownMs, r.longestGap, r.seconds, created / r.seconds);
        }
        app.CloseOpenArchives();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        rc = 1;
    }
    return rc;
}
