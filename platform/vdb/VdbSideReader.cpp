#include "VdbSideReader.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbSideConnection.h"

#include <memory>
#include <utility>

bool VdbSideReader::Possible(const VdbDatabase &db)
{
    return db.IsOpen() && db.Engine() && !db.Engine()->IsServer() && !db.GetFilePath().isEmpty() && db.GetTransDepth() == 0;
}

VdbSideReader::VdbSideReader(const VdbDatabase &db, qsizetype parts, bool side, Read read)
    : m_back(parts)
{
    if (!side || parts < 2 || !Possible(db))
        return;
    auto own = std::make_unique<VdbDatabase>();
    own->CopyProperty(db);
    m_thread = std::thread([this, own = std::move(own), read = std::move(read)] {
        try {
            // Its checks were made by the caller's connection.
            own->Open(own->GetName(), VdbDatabase::flagReadOnly | VdbDatabase::flagNoCheck);
        } catch (...) {
            return; // the caller reads every part
        }
        try {
            read(*own, *this);
        } catch (...) {
            m_error = std::current_exception();
        }
        // The connection closes on the thread it was opened on.
        own->Close();
    });
}

VdbSideReader::VdbSideReader(const VdbDatabase &db, qsizetype parts, VdbSideConnection &ahead, Read read)
    : m_back(parts)
{
    // Checked again at each read: a transaction may have begun since.
    if (parts < 2 || !Possible(db))
        return;
    if (ahead.Start([this, read = std::move(read)](VdbDatabase &own) { read(own, *this); }))
        m_ahead = &ahead;
}

VdbSideReader::~VdbSideReader()
{
    if (m_thread.joinable()) {
        m_stop = true;
        m_thread.join();
    }
    if (m_ahead) {
        m_stop = true;
        try {
            m_ahead->Wait();
        } catch (...) {
            // the caller's own error is on its way
        }
    }
}

qsizetype VdbSideReader::Next()
{
    const std::lock_guard lock(m_mutex);
    return m_front < m_back ? m_front++ : -1;
}

qsizetype VdbSideReader::NextFromBack()
{
    const std::lock_guard lock(m_mutex);
    return !m_stop && m_front < m_back ? --m_back : -1;
}

void VdbSideReader::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_ahead)
        std::exchange(m_ahead, nullptr)->Wait();
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}
