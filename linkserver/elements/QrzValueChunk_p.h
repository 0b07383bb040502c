#pragma once
#include <QSharedData>
#include <QString>
#include <QtGlobal>
#include <cstring>

// A block of the text-parameter values read from one exchange file, kept in
// their Windows-1252 bytes and shared by the records read from it: a record
// points at its run, one 16-bit place per value, and each place is where a
// text starts (its length in one or two bytes, then its bytes). Texts that
// repeat within the block are kept once. Only the reader (QrzValueArena)
// writes, and only past what any record points at, so records may be read
// on other threads while the reader goes on.
struct QrzValueChunk : public QSharedData {
    static constexpr qsizetype kSize = 65536;
    // Longer texts make a record keep its values itself (their length fits
    // the two-byte form with room to spare).
    static constexpr qsizetype kMaxText = 4096;

    // Bytes the length of a text of `size` bytes takes.
    static constexpr qsizetype LengthBytes(qsizetype size) { return size < 0x80 ? 1 : 2; }

    quint16 PlaceOf(quint16 run, qsizetype index) const
    {
        quint16 place;
        std::memcpy(&place, bytes + run + 2 * index, sizeof place);
        return place;
    }
    // The bytes of the text at `place`.
    const char *TextAt(quint16 place, qsizetype &size) const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes + place);
        if (p[0] < 0x80) {
            size = p[0];
            return bytes + place + 1;
        }
        size = qsizetype(p[0] & 0x7F) << 8 | p[1];
        return bytes + place + 2;
    }
    // Writes the length of a text at `at`; returns the bytes it took.
    qsizetype PutLength(qsizetype at, qsizetype size)
    {
        if (size < 0x80) {
            bytes[at] = char(size);
            return 1;
        }
        bytes[at] = char(0x80 | (size >> 8));
        bytes[at + 1] = char(size & 0xFF);
        return 2;
    }
    // The value at `index` of the run at `run`, decoded.
    QString ValueAt(quint16 run, qsizetype index) const;

    char bytes[kSize];
};
