#include "VdbSideConnection.h"
#include "VdbDatabase.h"
#include "VdbSideReader.h"

#include <utility>

VdbSideConnection::VdbSideConnection(const VdbDatabase &db)
{
    if (!VdbSideReader::Possible(db)) {
        m_failed = true;
        return;
    }
    auto own = std::make_unique<VdbDatabase>();
    own->CopyProperty(db);
    m_thread = std::thread([this, own = std::move(own)]() mutable { Run(std::move(own)); });
}

VdbSideConnection::~VdbSideConnection()
{
    Close();
    if (m_thread.joinable())
        m_thread.join();
}

void VdbSideConnection::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
}

void VdbSideConnection::Run(std::unique_ptr<VdbDatabase> own)
{
    try {
        // Its checks were made by the caller's connection.
        own->Open(own->GetName(), VdbDatabase::flagReadOnly | VdbDatabase::flagNoCheck);
        // The engine reads the schema at a connection's first statement:
        // read now, it is no part of the first work's time.
        own->Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
        m_busy = false; // work given meanwhile is dropped: the caller reads every part
        m_work = nullptr;
        m_changed.notify_all();
        return;
    }
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_quit || m_work; });
            if (!m_work)
                break; // quit with no work left
            work = std::exchange(m_work, nullptr);
        }
        std::exception_ptr error;
        try {
            work(*own);
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_error = error;
            m_busy = false;
        }
        m_changed.notify_all();
    }
    // The connection closes on the thread it was opened on.
    own->Close();
}

bool VdbSideConnection::Start(Work work)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_failed || m_busy || m_quit)
            return false;
        m_work = std::move(work);
        m_busy = true;
        m_error = nullptr;
    }
    m_changed.notify_all();
    return true;
}

void VdbSideConnection::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}
