#pragma once

#include "VTestOwnCluster.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Lets a frozen server go on after `ms` whatever the code under test does:
// a wait without end then fails the test, late, instead of holding it.
class VTestThawLater {
public:
    VTestThawLater(const VTestOwnCluster &cluster, int ms)
        : m_thread([this, &cluster, ms] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; }))
                  cluster.RunScript(QStringLiteral("thaw"));
          })
    {
    }
    ~VTestThawLater()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    VTestThawLater(const VTestThawLater &) = delete;
    VTestThawLater &operator=(const VTestThawLater &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};
