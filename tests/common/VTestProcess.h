#pragma once
// Talking with a test program run again in a process of its own.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>

namespace vtest {

// Reads a process's output into `seen` until it holds `text`; bounded.
inline bool waitForLine(QProcess &process, const QByteArray &text, QByteArray &seen)
{
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(text) && timer.elapsed() < 20000) {
        if (!process.waitForReadyRead(int(20000 - timer.elapsed())))
            break;
        seen += process.readAllStandardOutput();
    }
    return seen.contains(text);
}

} // namespace vtest
