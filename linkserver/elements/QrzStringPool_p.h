#pragma once
#include "CQrzSharedText.h"
#include <QString>
#include <QStringView>
#include <memory>

// Keeps one shared copy of short texts that repeat, so that reading many
// elements that carry the same parameter names, units and codes allocates
// (and touches) the memory for each such text once. A bounded table of
// recent texts, not a full set: a text that was pushed out is copied again.
class QrzStringPool {
public:
    static constexpr qsizetype kMaxLength = 64; // longer texts are rarely repeated

    explicit QrzStringPool(int slotCount = 8192);
    ~QrzStringPool();
    QrzStringPool(const QrzStringPool &) = delete;
    QrzStringPool &operator=(const QrzStringPool &) = delete;

    // Sets `out` to `text`, sharing the characters with an equal text handed
    // out before when the table still holds it.
    void Assign(QStringView text, QString &out);
    // The same for a line of Windows-1252 bytes, decoded only when the
    // table does not hold it yet.
    void AssignWin1252(const char *bytes, qsizetype size, QString &out);
    // The same again into a text held by one pointer: records that take an
    // equal line share one block, not only its characters (10^5 elements
    // naming a handful of families and levels hold a handful of blocks).
    void AssignWin1252(const char *bytes, qsizetype size, CQrzSharedText &out);

    QString Get(QStringView text)
    {
        QString out;
        Assign(text, out);
        return out;
    }

    // A small pool of the calling thread, for the parsers of texts that
    // have no archive at hand (assignment texts, material lines).
    static QrzStringPool &ForThread();

private:
    // One cache line: the bytes of a short line are kept beside its text, so
    // that a line is matched without reading the text's characters, which
    // lie elsewhere on the heap (with 10^5 elements that read is a cache miss).
    static constexpr int kInline = 47;
    static constexpr unsigned char kNotInline = 0xFF;
    struct alignas(64) Slot {
        size_t hash = 0;
        CQrzSharedText text; // the block that every copy handed out shares
        unsigned char rawSize = kNotInline; // the bytes below, or kNotInline
        char raw[kInline];
    };
    Slot &slotFor(size_t hash);
    // The pool's text of a line of 1 to kMaxLength bytes.
    const CQrzSharedText &pooledWin1252(const char *bytes, qsizetype size);

    std::unique_ptr<Slot[]> m_slots; // made on first use
    std::unique_ptr<CQrzSharedText[]> m_single; // texts of one character, by byte
    size_t m_mask;
};
