/*
 * Loads a file on a background thread and hands the result over if the file's stamp has not
 * changed. The constructor starts the thread, which stamps the file, loads it into members, stamps
 * it again and raises the end flag. Take waits for that flag, joins the thread and compares both
 * stamps with a fresh one before moving the content out. The results need no lock of their own,
 * because Take reads them after the join.
 */
#include "CAssignDataFileReadAhead.h"
#include "CAssignDataFile.h"

#include <QFileInfo>

#include <chrono>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

struct CAssignDataFileReadAhead::Stamp {
    qint64 size = -1;
    qint64 device = 0;
    // Without stat, device and inode stay 0 on both sides and compare equal, so size and times
    // decide.
    qint64 inode = 0;
    // Nanoseconds: a file written again within the same second differs.
    qint64 modified = 0;
    // Also moves when the modified time is set back by hand, or when only the file's metadata
    // changes.
    qint64 changed = 0;
};

std::shared_ptr<const CAssignDataFileReadAhead::Stamp> CAssignDataFileReadAhead::StampOf(const QString &path)
{
    auto stamp = std::make_shared<Stamp>();
#if defined(Q_OS_UNIX)
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return nullptr;
    stamp->size = qint64(st.st_size);
    stamp->device = qint64(st.st_dev);
    stamp->inode = qint64(st.st_ino);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    stamp->modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp->changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    stamp->size = info.size();
    stamp->modified = info.lastModified().toMSecsSinceEpoch();
    stamp->changed = info.metadataChangeTime().toMSecsSinceEpoch();
#endif
    return stamp;
}

bool CAssignDataFileReadAhead::Same(const Stamp *a, const Stamp *b)
{
    // A null stamp matches nothing, not even another null, so a file missing both times does not
    // count as unchanged.
    return a && b && a->size == b->size && a->device == b->device && a->inode == b->inode
        && a->modified == b->modified && a->changed == b->changed;
}

CAssignDataFileReadAhead::CAssignDataFileReadAhead(const QString &path)
    : m_path(path)
{
    if (path.isEmpty())
        return;
    try {
        m_thread = std::thread([this] {
            try {
                m_before = StampOf(m_path);
                m_read = CAssignDataFile::Load(m_path, m_content, [this](qint64 bytes) {
                    m_bytes.store(bytes, std::memory_order_relaxed);
                    return !m_stop.load(std::memory_order_relaxed);
                }, m_why);
                // A file written while it was read is read again by the load.
                m_after = StampOf(m_path);
            } catch (...) {
                m_error = std::current_exception();
            }
            // Set under the mutex, so the end cannot slip between the waiter's check of the flag
            // and its sleep.
            const std::lock_guard lock(m_mutex);
            m_done = true;
            m_ended.notify_all();
        });
    } catch (const std::system_error &) {
        // No thread: the load reads the file itself.
    }
}

CAssignDataFileReadAhead::~CAssignDataFileReadAhead()
{
    // The flag goes up before the join, so that the load's next progress call returns false.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool CAssignDataFileReadAhead::Take(CAssignDataContent &content, bool &read, QString &why, const Progress &progress)
{
    if (m_taken || !m_thread.joinable())
        return false;
    m_taken = true;
    {
        std::unique_lock lock(m_mutex);
        while (!m_ended.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
            // Unlocked during the callback, so a slow one does not hold up the thread's end.
            lock.unlock();
            if (progress)
                progress(m_bytes.load(std::memory_order_relaxed));
            lock.lock();
        }
    }
    m_thread.join();
    if (!Same(m_before.get(), m_after.get()) || !Same(m_after.get(), StampOf(m_path).get())) {
        // Its records go with this object, as a load would free them.
        return false;
    }
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    content = std::move(m_content);
    read = m_read;
    why = m_why;
    return true;
}
