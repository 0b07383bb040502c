#pragma once
#include "vfc_export.h"
#include <QString>
#include <QThread>
#include <atomic>
#include <climits>
#include <functional>

// A worker thread with a stop flag: the work asks IsStopping() between steps
// and returns when it is set. A VException that escapes the work is kept
// (GetError) rather than ending the process.
class VFC_EXPORT VThread : public QThread {
    Q_OBJECT
public:
    using Work = std::function<void(VThread &)>;
    explicit VThread(Work work = {}, QObject *parent = nullptr);
    // Asks the work to stop and waits for it.
    ~VThread() override;

    void Stop() { m_stop.store(true); }
    bool IsStopping() const { return m_stop.load(); }
    // Sets the stop flag and waits; true when the thread has ended.
    bool StopAndWait(unsigned long ms = ULONG_MAX);
    // The message of the failure that ended the work, empty when none.
    QString GetError() const;
    bool HasFailed() const { return m_failed.load(); }

protected:
    // The work; the default runs the function given to the constructor.
    virtual void Run();
    void run() final;

private:
    Work m_work;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    QString m_error; // written by the worker before it ends, read after
};
