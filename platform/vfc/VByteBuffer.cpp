#include "VByteBuffer.h"
#include "VFileException.h"
#include "VfcText_p.h"

#include <QFile>
#include <QSaveFile>

void VByteBuffer::ReadAll(QIODevice &device)
{
    QByteArray bytes = device.readAll();
    if (bytes.isEmpty() && !device.atEnd())
        throw VFileException(VfcText(112).arg(device.errorString()));
    m_bytes = std::move(bytes);
}

void VByteBuffer::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VFileException(VfcText(110).arg(path, file.errorString()));
    ReadAll(file);
}

void VByteBuffer::SaveFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() || !file.commit())
        throw VFileException(VfcText(111).arg(path, file.errorString()));
}

void VByteBuffer::Compress()
{
    if (!m_bytes.isEmpty())
        m_bytes = qCompress(m_bytes);
}

bool VByteBuffer::Decompress(VByteBuffer &target) const
{
    target.Empty();
    if (m_bytes.size() < 4)
        return false;
    // qUncompress answers empty for damaged input; an empty plain block is
    // never compressed, so empty means failure here.
    target.m_bytes = qUncompress(m_bytes);
    return !target.m_bytes.isEmpty();
}
