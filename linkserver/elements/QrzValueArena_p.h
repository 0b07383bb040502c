#pragma once
#include "QrzValueChunk_p.h"
#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <memory>

// Where the reader of one exchange file keeps the text-parameter values of
// its records: blocks of bytes filled one after the other, so that the
// values of an element cost no heap block of their own and a text repeated
// by nearby elements is kept once.
class QrzValueArena {
public:
    QrzValueArena();
    ~QrzValueArena();
    QrzValueArena(const QrzValueArena &) = delete;
    QrzValueArena &operator=(const QrzValueArena &) = delete;

    // Keeps one element's values, the texts of `bytes` ending at `ends`, and
    // sets where their run is. False when they do not fit one block (a
    // text longer than QrzValueChunk::kMaxText, or too many): the record
    // then keeps them itself.
    bool Store(const QByteArray &bytes, const QList<qsizetype> &ends,
               QExplicitlySharedDataPointer<QrzValueChunk> &chunk, quint16 &run);

private:
    static constexpr qsizetype kSlots = 4096; // a power of two
    static constexpr qsizetype kMaxKept = kSlots / 4 * 3;
    void NewChunk();
    // The place of a text equal to the bytes, or of a new copy.
    quint16 Place(const char *text, qsizetype size);

    QExplicitlySharedDataPointer<QrzValueChunk> m_chunk;
    qsizetype m_used = 0;
    // Texts of the current block by hash: place + 1, 0 when free.
    std::unique_ptr<quint32[]> m_slots;
    qsizetype m_kept = 0;
};
