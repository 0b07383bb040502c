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
    m_own = std::make_unique<VdbSideConnection>(db);
    Begin(*m_own, std::move(read));
}

VdbSideReader::VdbSideReader(const VdbDatabase &db, qsizetype parts, VdbSideConnection &ahead, Read read)
    : m_back(parts)
{
    // Checked again at each read: a transaction may have begun since.
    if (parts < 2 || !Possible(db))
        return;
    Begin(ahead, std::move(read));
}

void VdbSideReader::Begin(VdbSideConnection &side, Read read)
{
    // A connection that could not be opened takes no work: the caller then
    // reads every part.
    if (side.Start([this, read = std::move(read)](VdbDatabase &own) { read(own, *this); }))
        m_side = &side;
}

VdbSideReader::~VdbSideReader()
{
    if (m_side) {
        m_stop = true;
        try {
            m_side->Wait();
        } catch (...) {
            // the caller's own error is on its way
        }
    }
    // A connection of its own then closes, on its thread.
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
    if (m_side)
        std::exchange(m_side, nullptr)->Wait();
}
