/*
 * Converts the stored value blobs to and from their structs. Reading first decompresses the
 * column, then takes the fields in the order in which the writer put them, so both sides must
 * change together.
 */
#include "VSicValue_p.h"

#include "VEditorDocument.h"
#include "VArchive.h"
#include "VByteBuffer.h"

namespace {

// Counterpart of sicvWriteBlock: a block of 3 bytes is the count 3 followed by those bytes, and a
// count of 0 gives an empty block.
QByteArray sicvReadBlock(VArchive &ar)
{
    quint32 size = 0;
    ar >> size;
    return ar.ReadBytes(size);
}

void sicvWriteBlock(VArchive &ar, const QByteArray &bytes)
{
    ar << quint32(bytes.size());
    ar.Write(bytes);
}

QByteArray sicvPlain(const QByteArray &column)
{
    VByteBuffer buffer(column);
    buffer.Decompress();
    return buffer.Bytes();
}

} // namespace

namespace VSicValue_p {

void ReadRtf(const QByteArray &column, VSicValueRtf &value)
{
    value.Empty();
    QByteArray bytes = sicvPlain(column);
    // Bare document bytes have no text in front, so value.text stays empty here.
    if (bytes.size() <= 5 || bytes.startsWith("{\\rtf")) {
        value.document = bytes;
        return;
    }
    VArchive ar(&bytes, VArchive::load);
    value.text = ar.ReadString();
    value.document = sicvReadBlock(ar);
}

QByteArray WriteRtf(const VSicValueRtf &value)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << value.text;
    sicvWriteBlock(ar, value.document);
    return bytes;
}

void ReadRecord(const QByteArray &column, VSicValueRecord &value)
{
    value.Empty();
    QByteArray bytes = sicvPlain(column);
    VArchive ar(&bytes, VArchive::load);
    qint32 version = 0;
    ar >> version;
    // An older version leaves the value empty without an error.
    if (version < 100)
        return;
    value.text = ar.ReadString();
    value.document = sicvReadBlock(ar);
    for (QByteArray &s : value.states)
        s = sicvReadBlock(ar);
}

QByteArray WriteRecord(const VSicValueRecord &value)
{
    // The archive's scope ends before the bytes are compressed, so it has finished with them by
    // then.
    QByteArray bytes;
    {
        VArchive ar(&bytes, VArchive::store);
        ar << qint32(100) << value.text;
        sicvWriteBlock(ar, value.document);
        for (const QByteArray &s : value.states)
            sicvWriteBlock(ar, s);
    }
    VByteBuffer buffer(bytes);
    buffer.Compress();
    return buffer.Bytes();
}

bool HasText(const QByteArray &document)
{
    if (document.isEmpty())
        return false;
    VEditorDocument d;
    d.Load(document);
    return !d.IsEmpty();
}

} // namespace VSicValue_p
