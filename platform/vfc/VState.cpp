/*
 * Keeps a block of bytes that is written and read through in-memory devices working on a separate
 * pending buffer. Opening either device, or replacing the bytes, flushes first: that takes over
 * what a store has written and lets go of the old device.
 */
#include "VState.h"

#include "VArchive.h"

void VState::flush() const
{
    if (m_device && m_bStoring)
        m_bytes = m_pending;
    // The buffer device points at m_pending, so it is released before that array is cleared.
    m_device.reset();
    m_pending.clear();
    m_bStoring = false;
}

QIODevice *VState::DataToLoad()
{
    flush();
    m_pending = m_bytes;
    m_device = std::make_shared<QBuffer>(&m_pending);
    m_device->open(QIODevice::ReadOnly);
    return m_device.get();
}

QIODevice *VState::DataToStore()
{
    flush();
    m_device = std::make_shared<QBuffer>(&m_pending);
    m_device->open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_bStoring = true;
    return m_device.get();
}

const QByteArray &VState::GetBytes() const
{
    // Takes what is written so far without ending the store.
    if (m_bStoring)
        m_bytes = m_pending;
    return m_bytes;
}

void VState::SetBytes(const QByteArray &bytes)
{
    flush();
    m_bytes = bytes;
}

void VState::Save(VArchive &archive) const
{
    const QByteArray &bytes = GetBytes();
    archive.WriteStringLength(quint32(bytes.size()));
    archive.Write(bytes);
}

void VState::Load(VArchive &archive)
{
    const quint32 length = archive.ReadStringLength();
    SetBytes(archive.ReadBytes(length));
}
