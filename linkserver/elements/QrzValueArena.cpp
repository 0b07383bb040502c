/*
 * Packs the text values of many records into shared blocks of 65536 bytes, writing an element's
 * texts first and then its run of 16-bit places. Store checks the fit and opens a new block when
 * needed, Place finds or adds each text, and ValueAt follows a run back to a text and decodes it.
 * Store hands out a reference to the block, so a block lives on after the arena has moved to the
 * next one. Bytes already written are not changed again.
 */
#include "QrzValueArena_p.h"
#include "QrzText_p.h"
#include "VWin1252.h"
#include <QVarLengthArray>
#include <algorithm>

QString QrzValueChunk::ValueAt(quint16 run, qsizetype index) const
{
    qsizetype size = 0;
    const char *text = TextAt(PlaceOf(run, index), size);
    QString value;
    VWin1252::Decode(text, size, value);
    return value;
}

QrzValueArena::QrzValueArena() : m_slots(new quint32[kSlots]) {}

QrzValueArena::~QrzValueArena() = default;

void QrzValueArena::NewChunk()
{
    // The block's pages are touched only as they are filled.
    m_chunk = new QrzValueChunk;
    m_used = 0;
    // The slots hold places in the block just left, so they must be emptied along with it.
    std::fill_n(m_slots.get(), kSlots, 0u);
    m_kept = 0;
}

quint16 QrzValueArena::Place(const char *text, qsizetype size)
{
    QrzValueChunk &chunk = *m_chunk;
    qsizetype slot = qsizetype(QrzText::QuickHash(text, size_t(size)) & (kSlots - 1));
    // At most 3072 of the 4096 slots are ever filled, so the probe meets a free one and ends.
    for (; m_slots[slot]; slot = (slot + 1) & (kSlots - 1)) {
        const auto place = quint16(m_slots[slot] - 1);
        qsizetype known = 0;
        const char *bytes = chunk.TextAt(place, known);
        if (QrzText::SameBytes(QByteArrayView(bytes, known), QByteArrayView(text, size)))
            return place;
    }
    const auto place = quint16(m_used);
    m_used += chunk.PutLength(m_used, size);
    std::memcpy(chunk.bytes + m_used, text, size_t(size));
    m_used += size;
    // A full table stops keeping texts; later ones are only copied.
    if (m_kept < kMaxKept) {
        m_slots[slot] = quint32(place) + 1;
        ++m_kept;
    }
    return place;
}

bool QrzValueArena::Store(const QByteArray &bytes, const QList<qsizetype> &ends,
                          QExplicitlySharedDataPointer<QrzValueChunk> &chunk, quint16 &run)
{
    // Room for every text as if none were kept yet: the checks stay simple,
    // and at most one element's worth is left unused at a block's end.
    qsizetype need = 2 * ends.size();
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        const qsizetype size = end - start;
        if (size > QrzValueChunk::kMaxText)
            return false;
        need += QrzValueChunk::LengthBytes(size) + size;
        start = end;
    }
    if (need > QrzValueChunk::kSize)
        return false;
    // The whole element goes into one block, since its places are offsets within the block that
    // holds the run.
    if (!m_chunk || m_used + need > QrzValueChunk::kSize)
        NewChunk();
    QVarLengthArray<quint16, 64> places;
    places.reserve(ends.size());
    start = 0;
    for (const qsizetype end : ends) {
        places.append(Place(bytes.constData() + start, end - start));
        start = end;
    }
    run = quint16(m_used);
    std::memcpy(m_chunk->bytes + m_used, places.constData(), size_t(places.size()) * sizeof(quint16));
    m_used += places.size() * qsizetype(sizeof(quint16));
    chunk = m_chunk;
    return true;
}
