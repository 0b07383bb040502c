#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (a session that logs out, a terminal closed,
// `kill`) into a Qt signal that the event loop delivers, so that the
// program ends as when its window is closed: its archives closed and their
// rows in the table of open archives removed, rather than killed in the
// middle of whatever it did. One object at a time; its end puts the
// default actions back.
class DemoEndOnSignal : public QObject {
    Q_OBJECT
public:
    explicit DemoEndOnSignal(QObject *parent = nullptr);
    ~DemoEndOnSignal() override;
    DemoEndOnSignal(const DemoEndOnSignal &) = delete;
    DemoEndOnSignal &operator=(const DemoEndOnSignal &) = delete;

    // Whether one of the signals came (its number; 0 when none yet).
    int Received() const { return m_received; }

signals:
    // Once, for the first of the signals; later ones are ignored.
    void Ending(int signal);

private:
    static void OnSignal(int signal);
    void Deliver();

    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};
