/*
 * Carries a Unix signal into the Qt event loop over a socket pair. The handler writes the signal's
 * number at one end, a notifier watches the other, and Deliver emits Ending from ordinary code.
 * Both ends are global because a signal handler has no object to work on.
 */
#include "DemoEndOnSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write: the pair's other end wakes the event loop.
int g_ends[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP};

} // namespace

DemoEndOnSignal::DemoEndOnSignal(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_ends) != 0) {
        qWarning("lumo_categorie_demo: no socket pair for the end signals: the default actions stay");
        g_ends[0] = g_ends[1] = -1;
        return;
    }
    ::fcntl(g_ends[1], F_SETFL, O_NONBLOCK);
    // The reading side is ready before the handlers are set, so an early signal is not missed.
    m_notifier = new QSocketNotifier(g_ends[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DemoEndOnSignal::Deliver);
    struct sigaction action = {};
    action.sa_handler = &DemoEndOnSignal::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

DemoEndOnSignal::~DemoEndOnSignal()
{
    if (g_ends[0] < 0)
        return;
    // Default actions return before the ends are closed, so no handler writes to a closed
    // descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_ends[0]);
    ::close(g_ends[1]);
    g_ends[0] = g_ends[1] = -1;
}

void DemoEndOnSignal::OnSignal(int signal)
{
    // The write may change errno under the code that was interrupted.
    const int saved = errno;
    const char number = char(signal);
    // A full pipe already holds a wake-up: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(g_ends[1], &number, 1);
    errno = saved;
}

void DemoEndOnSignal::Deliver()
{
    char numbers[16];
    const ssize_t n = ::read(g_ends[0], numbers, sizeof numbers);
    if (n <= 0 || m_received)
        return;
    // If 15 and then 1 are waiting, 15 is kept and the rest is dropped.
    m_received = numbers[0];
    emit Ending(m_received);
}
