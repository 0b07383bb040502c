#include "QrzStringPool_p.h"
#include "QrzText_p.h"
#include "VWin1252.h"
#include <cstring>

namespace {

size_t hashOf(QStringView text)
{
    return QrzText::QuickHash(reinterpret_cast<const char *>(text.utf16()), size_t(text.size()) * 2);
}

// Whether `text` is what the bytes decode to.
bool sameText(const char *bytes, qsizetype size, const QString &text)
{
    if (text.size() != size)
        return false;
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (t[i] != (b < 0x80 ? char16_t(b) : VWin1252::DecodeChar(b).unicode()))
            return false;
    }
    return true;
}

// `out = from` without the call into the library for a shared copy, and
// without touching the counts when `out` holds that copy already (a line
// variable that reads marker after marker).
inline void share(const QString &from, QString &out)
{
    if (out.constData() == from.constData() && out.size() == from.size())
        return;
    QString copy(from);
    out.swap(copy);
}

// The empty line, one block for every record that reads one: an empty
// line is an empty text, not a null one, as the QString fields read it.
const CQrzSharedText &emptyLine()
{
    static const CQrzSharedText empty(QStringLiteral(""));
    return empty;
}

} // namespace

QrzStringPool::QrzStringPool(int slotCount) : m_mask(size_t(slotCount) - 1)
{
    Q_ASSERT(slotCount > 0 && (slotCount & (slotCount - 1)) == 0);
}

QrzStringPool::~QrzStringPool() = default;

void QrzStringPool::Assign(QStringView text, QString &out)
{
    if (text.size() > kMaxLength || text.isEmpty()) {
        out = text.toString();
        return;
    }
    const size_t hash = hashOf(text);
    Slot &slot = slotFor(hash);
    if (slot.hash != hash || QStringView(slot.text.toString()) != text) {
        slot.hash = hash;
        slot.text = text.toString();
        slot.rawSize = kNotInline; // the hash is of the characters, not of bytes
    }
    share(slot.text, out);
}

void QrzStringPool::AssignWin1252(const char *bytes, qsizetype size, QString &out)
{
    if (size > kMaxLength || size == 0) {
        VWin1252::Decode(bytes, size, out);
        return;
    }
    share(pooledWin1252(bytes, size), out);
}

void QrzStringPool::AssignWin1252(const char *bytes, qsizetype size, CQrzSharedText &out)
{
    if (size == 0) {
        out = emptyLine();
        return;
    }
    if (size > kMaxLength) {
        out = VWin1252::Decode(bytes, size);
        return;
    }
    out = pooledWin1252(bytes, size);
}

const CQrzSharedText &QrzStringPool::pooledWin1252(const char *bytes, qsizetype size)
{
    if (size == 1) { // the list markers, mostly
        if (!m_single)
            m_single.reset(new CQrzSharedText[256]);
        CQrzSharedText &text = m_single[static_cast<unsigned char>(bytes[0])];
        if (text.isNull())
            text = VWin1252::Decode(bytes, 1);
        return text;
    }
    const size_t hash = QrzText::QuickHash(bytes, size_t(size));
    Slot &slot = slotFor(hash);
    const bool inlined = size <= kInline;
    const bool same = slot.hash == hash
            && (inlined && slot.rawSize != kNotInline
                        ? slot.rawSize == size && std::memcmp(slot.raw, bytes, size_t(size)) == 0
                        : sameText(bytes, size, slot.text));
    if (!same) {
        slot.hash = hash;
        slot.text = VWin1252::Decode(bytes, size);
        slot.rawSize = inlined ? static_cast<unsigned char>(size) : kNotInline;
        if (inlined)
            std::memcpy(slot.raw, bytes, size_t(size));
    }
    return slot.text;
}

QrzStringPool::Slot &QrzStringPool::slotFor(size_t hash)
{
    if (!m_slots)
        m_slots.reset(new Slot[m_mask + 1]);
    return m_slots[hash & m_mask];
}

QrzStringPool &QrzStringPool::ForThread()
{
    thread_local QrzStringPool pool(1024);
    return pool;
}
