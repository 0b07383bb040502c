#pragma once
#include "lumolink_export.h"
#include "CAssignDataContent.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The exchange file read on a thread of its own from the moment the dialog
// is made, while its windows are built and shown: reading takes both
// processors, building the windows one. The load takes what was read, once,
// when the file is still the one read (the same file, size and times);
// else it reads the file itself.
//
// The thread owns its file and its content until it ends; nothing else is
// shared but two atomics and the flag of its end. An object dropped before it was taken stops the
// read at its next step and waits for it.
class LUMOLINK_EXPORT CAssignDataFileReadAhead {
public:
    // Told how far reading has come (bytes of the file) while waiting.
    using Progress = std::function<void(qint64 bytesRead)>;

    explicit CAssignDataFileReadAhead(const QString &path);
    ~CAssignDataFileReadAhead();
    CAssignDataFileReadAhead(const CAssignDataFileReadAhead &) = delete;
    CAssignDataFileReadAhead &operator=(const CAssignDataFileReadAhead &) = delete;

    // Waits for the read and moves what it read into `content` (which must
    // be empty, as a model not loaded yet holds it); `read` is what the
    // file's load returned, `why` what it could not read. False, and
    // nothing changed, when the file changed since or was taken already.
    // What the read threw (but for a read error) is thrown here.
    bool Take(CAssignDataContent &content, bool &read, QString &why, const Progress &progress);

private:
    // What tells the file read from a file written again.
    struct Stamp;
    static std::shared_ptr<const Stamp> StampOf(const QString &path);
    static bool Same(const Stamp *a, const Stamp *b);

    QString m_path;
    std::shared_ptr<const Stamp> m_before;
    std::shared_ptr<const Stamp> m_after;
    CAssignDataContent m_content;
    bool m_read = false;
    QString m_why;
    std::exception_ptr m_error;
    std::atomic<qint64> m_bytes{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    bool m_taken = false;
    std::thread m_thread;
};
