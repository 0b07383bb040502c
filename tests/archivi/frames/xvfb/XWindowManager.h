#pragma once
// A window manager (openbox) on the test's own X server, for the tests of
// what a person sees where one decides the order of the windows: started
// for a scope, ended with it. And the order it keeps them in.
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QWidget>

class XWindowManager {
public:
    // Starts openbox on the display of this process and waits, at most
    // waitMs, until it manages the screen. IsUp() and Why() tell.
    explicit XWindowManager(int waitMs)
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
            m_why = QStringLiteral("openbox and xprop are needed (tools/deps.sh installs them)");
            return;
        }
        // No session's own settings: the window manager's defaults alone.
        m_process.start(openbox, {QStringLiteral("--sm-disable")});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs && m_process.state() != QProcess::NotRunning) {
            // Its check window comes first, its list of the windows it
            // manages once it has taken those already on the screen.
            if (root(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains(QLatin1String("window id"))
                && root(QStringLiteral("_NET_CLIENT_LIST_STACKING")).contains(QLatin1String("(WINDOW)"))) {
                if (TakesWindows(waitMs - waited.elapsed()))
                    return;
                break;
            }
            QTest::qWait(50);
        }
        m_why = QStringLiteral("openbox did not take the screen: %1").arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
    }
    ~XWindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    XWindowManager(const XWindowManager &) = delete;
    XWindowManager &operator=(const XWindowManager &) = delete;

    bool IsUp() const { return m_why.isEmpty(); }
    const QString &Why() const { return m_why; }

    // The windows it manages, from the bottom one to the top one.
    static QList<WId> Stacking()
    {
        const QString out = root(QStringLiteral("_NET_CLIENT_LIST_STACKING"));
        QList<WId> ids;
        const qsizetype at = out.indexOf(QLatin1Char('#'));
        if (at < 0)
            return ids;
        for (const QString &item : out.mid(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << WId(item.trimmed().toULongLong(nullptr, 16));
        return ids;
    }
    // Whether `upper` is kept above `lower`.
    static bool IsAbove(QWidget *upper, QWidget *lower)
    {
        const QList<WId> order = Stacking();
        const qsizetype u = order.indexOf(upper->winId());
        const qsizetype l = order.indexOf(lower->winId());
        return u >= 0 && l >= 0 && u > l;
    }

private:
    // Whether it maps the windows shown from now on. Its lists are up before
    // its start-up is over, and on a loaded machine a window mapped in
    // between was left unmapped for good: a probe window, shown again until
    // it is on the screen, tells that the start-up is over.
    bool TakesWindows(qint64 waitMs)
    {
        QWidget probe;
        probe.resize(16, 16);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs && m_process.state() != QProcess::NotRunning) {
            probe.show();
            if (QTest::qWaitForWindowExposed(&probe, 1000))
                return true;
            probe.hide();
        }
        return false;
    }

    static QString root(const QString &property)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), property});
        if (!xprop.waitForFinished(5000))
            return {};
        return QString::fromLatin1(xprop.readAllStandardOutput());
    }

    QProcess m_process;
    QString m_why;
};
