#include "VdbServerWatch_p.h"

#include <QtGlobal>

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// One thread for every watched statement of the process: it sleeps until the
// nearest bound and shuts down the sockets whose bound has passed.
class Watcher {
public:
    static Watcher &Instance()
    {
        // Never destroyed: a database closed by a static object's
        // destructor may still run a statement after the statics of this
        // file have gone. The thread sleeps until the process ends.
        static Watcher *watcher = new Watcher;
        return *watcher;
    }

    std::uint64_t Add(int fd, Clock::time_point deadline)
    {
        std::lock_guard lock(m_mutex);
        const std::uint64_t id = ++m_lastId;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error &e) {
                // Short of processes or memory: the statement goes unwatched,
                // bound only by the server's statement_timeout and the
                // connection's keepalives; the next statement tries again.
                if (!m_toldNoThread)
                    qWarning("vdb: the thread that bounds the wait for a server's answer cannot start (%s): "
                             "statements are bound by the server alone until it can", e.what());
                m_toldNoThread = true;
                return 0;
            }
        }
        m_entries.emplace(id, Entry{fd, deadline, false});
        // The thread is woken only for a bound nearer than the one it
        // sleeps until: statements follow each other by the thousand.
        if (deadline < m_sleepsUntil)
            m_wake.notify_one();
        return id;
    }

    // Forgets a statement; whether its bound had passed.
    bool Remove(std::uint64_t id)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return false;
        const bool fired = it->second.fired;
        m_entries.erase(it);
        return fired;
    }

    bool Fired(std::uint64_t id)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(id);
        return it != m_entries.end() && it->second.fired;
    }

private:
    struct Entry {
        int fd;
        Clock::time_point deadline;
        bool fired;
    };

    Watcher() = default;

    void Run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (auto &[id, entry] : m_entries) {
                if (entry.fired)
                    continue;
                if (entry.deadline <= now) {
                    // Both ways: a wait for the answer returns at once (the
                    // end of the stream), and so does a wait to send.
                    ::shutdown(entry.fd, SHUT_RDWR);
                    entry.fired = true;
                } else if (entry.deadline < next) {
                    next = entry.deadline;
                }
            }
            m_sleepsUntil = next;
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
            m_sleepsUntil = Clock::time_point::min(); // awake: sees every entry
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::uint64_t, Entry> m_entries;
    std::uint64_t m_lastId = 0;
    bool m_toldNoThread = false;
    // What the thread sleeps until (max: no entry; min: it is not asleep).
    Clock::time_point m_sleepsUntil = Clock::time_point::min();
    std::thread m_thread;
};

} // namespace

VdbServerWatch::VdbServerWatch(int fd, int timeout)
{
    if (fd < 0 || timeout <= 0)
        return;
    m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    m_id = Watcher::Instance().Add(m_fd, Clock::now() + std::chrono::seconds(timeout) + kGrace);
    if (m_id == 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

VdbServerWatch::~VdbServerWatch()
{
    if (m_fd < 0)
        return;
    Watcher::Instance().Remove(m_id);
    ::close(m_fd);
}

bool VdbServerWatch::Fired() const
{
    return m_fd >= 0 && Watcher::Instance().Fired(m_id);
}
