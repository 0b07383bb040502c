// bench_generadlg [articles elements]: generates the demo data at that size
// (1,000 articles and 100,000 elements by default) in a child process, opens
// the measurement generation dialog on the demo exchange file, picks the
// job's measurement archive and presses OK, twice (the second run updates
// what the first made). For each run it prints the time from OK to the
// progress window, the longest wait of the interface while the progress
// shows (a 5 ms timer that can only tick when the run lets the interface
// handle its events) with the stage it ended in, the whole run and its
// rows per second.
#include "BenchGeneraDemo.h"

#include "CGeneraCmpCntDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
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
            if (shownMs >= 0 && lastTick >= 0 && now - lastTick > longestGap) {
                longestGap = now - lastTick;
                stage = Stage();
            }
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
            m_progress = qobject_cast<QWidget *>(o);
        }
        if (e->type() == QEvent::Hide && o->objectName() == QLatin1String("VProgressDialog") && hiddenMs < 0) {
            hiddenMs = m_clock.elapsed();
            // What follows (the report) is no longer the run's.
            if (lastTick >= 0 && hiddenMs - lastTick > longestGap) {
                longestGap = hiddenMs - lastTick;
                stage = Stage() + QStringLiteral(" (to the end)");
            }
            m_ticker.stop();
            m_progress = nullptr;
        }
        return false;
    }
    qint64 shownMs = -1;
    qint64 hiddenMs = -1;
    qint64 lastTick = -1;
    qint64 longestGap = 0;
    QString stage; // the progress title at the end of the longest wait

private:
    QString Stage() const
    {
        const auto *title = m_progress ? m_progress->findChild<QLabel *>(QStringLiteral("title")) : nullptr;
        return title ? title->text() : QString();
    }

    QElapsedTimer &m_clock;
    QTimer m_ticker;
    QPointer<QWidget> m_progress;
};

struct Run {
    int result = -1;
    double read = 0;
    double seconds = 0;
    qint64 shownMs = -1;
    qint64 longestGap = -1;
    QString stage;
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
        r.stage = watch.stage;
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
    return BenchGeneraMain(argc, argv, QStringLiteral("LumoBenchGeneraDlg"), [](BenchGenera b) {
        const QString input = b.demo.GeneraFile();
        const QString work = b.demo.Path(QStringLiteral("genera-lavoro.txt"));
        const Run first = generate(b.app, b.archive, input, work, b.prompt);
        const Run again = generate(b.app, b.archive, input, work, b.prompt);
        const long created = rows(first.report, QStringLiteral("Sono state create "));
        const long updated = rows(again.report, QStringLiteral("Sono state aggiornate "));
        int rc = 0;
        if (first.result != 1 || again.result != 1 || created == 0 || updated != created || b.prompt.others) {
            std::fprintf(stderr, "generation failed: results %d %d, created %ld, then updated %ld\n", first.result, again.result, created,
                         updated);
            rc = 4;
        }
        std::printf("bench_generadlg: %d articles, %d elements, %ld quantity rows\n", b.articoli, b.elementi, created);
        for (const auto &[name, r] : {std::pair{"first run", first}, std::pair{"re-run   ", again}}) {
            std::printf("  %s: file read %.2f s; OK to progress shown %lld ms; longest wait of the interface while it shows %lld ms "
                        "(at \"%s\"); run %.2f s (%.0f rows/s)\n",
                        name, r.read, r.shownMs, r.longestGap, qPrintable(r.stage), r.seconds, created / r.seconds);
        }
        return rc;
    });
}
