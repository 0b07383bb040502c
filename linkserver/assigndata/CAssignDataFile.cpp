#include "CAssignDataFile.h"
#include "AssignDataTesti_p.h"

#include "CQrzArchiveException.h"
#include "CQrzTextArchive.h"
#include "QrzText_p.h"

#include "VLargePages.h"
#include "VListRoom.h"
#include "VWin1252.h"

#include "VPrompt.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <array>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <new>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The place the dialog's read errors name.
constexpr const char *kSorgente = ".\\AssignDataDlg";
constexpr int kRigaLettura = 870;
// Elements read between two progress reports.
constexpr int kProgressStep = 1024;
// Elements read before a run sizes its list for the rest of its bytes.
constexpr qsizetype kSizingSample = 1024;

void writeLine(CQrzTextArchive &ar, QStringView text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

// The four assignment lines of a record, each parsed into its family.
bool readAssignments(CQrzTextArchive &ar, CQrzElemInfo &record)
{
    // The price-list rows are parsed when first asked for: a file of 10^5
    // elements is read without making them.
    QByteArrayView line;
    if (!ar.ReadBytes(line))
        return false;
    CQrzElemInfo::DeferArtInfos(line, &record.artInfos, &record.inheritArt);
    QString text;
    if (!ar.ReadString(text))
        return false;
    CQrzElemInfo::ParseCapInfos(text, &record.capInfos, &record.inheritCap);
    if (!ar.ReadString(text))
        return false;
    CQrzElemInfo::ParseSicInfos(text, &record.sicInfos, &record.inheritSic);
    if (!ar.ReadString(text))
        return false;
    CQrzElemInfo::ParseManInfos(text, &record.manInfos, &record.inheritMan);
    return true;
}

// The names of numeric parameters met so far: the elements share one copy
// of each. Elements of one kind list the same names in the same order, so
// the name at the same place in the element before is tried first (the
// archive hands out repeated texts with the same characters, so that test
// mostly compares two pointers). Bounded, for files whose names do not
// repeat.
class ParamNames {
public:
    // The same from the name's line as read: a line equal to the one at
    // the same place before takes its text without decoding or hashing.
    void Assign(qsizetype at, QByteArrayView line)
    {
        if (at >= m_byPlace.size()) {
            m_byPlace.resize(at + 1);
            m_linesByPlace.resize(at + 1);
        }
        CQrzSharedText &byPlace = m_byPlace[at];
        QByteArray &known = m_linesByPlace[at];
        if (byPlace.isNull() || !QrzText::SameBytes(known, line)) {
            m_changed = true;
            const QString name = VWin1252::Decode(line.data(), line.size());
            auto it = m_names.constFind(name);
            if (it == m_names.cend()) {
                if (m_names.size() >= kMaxNames)
                    m_names.clear();
                it = m_names.insert(name, CQrzSharedText(name));
            }
            byPlace = *it;
            known = line.toByteArray();
        }
    }
    // The name assigned at `at`.
    const CQrzSharedText &At(qsizetype at) const { return m_byPlace.at(at); }

    // An element's names: Begin before the first, End after the last with
    // whether they were in order. The elements of a kind list the same
    // names, so their order is known from the element before.
    void Begin() { m_changed = false; }
    bool RepeatInOrder(qsizetype count) const { return !m_changed && count == m_lastCount && m_lastInOrder; }
    void End(qsizetype count, bool inOrder)
    {
        m_lastCount = count;
        m_lastInOrder = inOrder;
    }

private:
    static constexpr qsizetype kMaxNames = 4096;
    bool m_changed = true;
    qsizetype m_lastCount = -1;
    bool m_lastInOrder = false;
    QHash<QString, CQrzSharedText> m_names;
    QList<CQrzSharedText> m_byPlace;
    QList<QByteArray> m_linesByPlace;
};

// The numeric parameter lists of the elements read lately, by content:
// elements of one kind and size carry equal lists (names and values), and
// the records share one copy of each. Values are compared by their bits, so
// a shared list is exactly what each element's lines said. A bounded table
// of recent lists, not a set: a list pushed out is kept again when it comes
// back. Names are compared by their characters' address first (ParamNames
// hands out one copy of each name), then by text.
class ParamLists {
public:
    using Params = QList<CQrzElemInfo::CQrzParamInfo>;

    // A known list of the names at their places in `names` with `values`:
    // taken before a list is made of them. False when none is known.
    bool Find(const ParamNames &names, const QList<double> &values, Params &params) const
    {
        size_t hash = size_t(values.size());
        for (qsizetype i = 0; i < values.size(); ++i)
            hash = qHashMulti(hash, names.At(i).toString().constData(), bitsOf(values.at(i)));
        const Slot &slot = m_slots[hash & (kSlots - 1)];
        if (slot.hash != hash || slot.list.size() != values.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const CQrzElemInfo::CQrzParamInfo &known = slot.list.at(i);
            const CQrzSharedText &name = names.At(i);
            if (bitsOf(known.value) != bitsOf(values.at(i))
                || (known.name.toString().constData() != name.toString().constData() && known.name != name))
                return false;
        }
        params = slot.list;
        return true;
    }

    // `params` takes an equal list known, or becomes known itself.
    void Share(Params &params)
    {
        if (params.isEmpty())
            return;
        const size_t hash = hashOf(params);
        Slot &slot = m_slots[hash & (kSlots - 1)];
        if (slot.hash == hash && same(slot.list, params)) {
            params = slot.list;
            return;
        }
        slot.hash = hash;
        slot.list = params;
    }

private:
    static constexpr size_t kSlots = 1024; // a power of two
    struct Slot {
        size_t hash = 0;
        Params list;
    };
    static quint64 bitsOf(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static size_t hashOf(const Params &params)
    {
        size_t hash = size_t(params.size());
        for (const CQrzElemInfo::CQrzParamInfo &p : params)
            hash = qHashMulti(hash, p.name.toString().constData(), bitsOf(p.value));
        return hash;
    }
    static bool same(const Params &a, const Params &b)
    {
        return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto &x, const auto &y) {
            return bitsOf(x.value) == bitsOf(y.value)
                    && (x.name.toString().constData() == y.name.toString().constData() || x.name == y.name);
        });
    }
    std::array<Slot, kSlots> m_slots;
};

// The numeric parameters: entries of a name and a value line, up to the
// first line that is not "1". The names are kept at their places by
// `names`, the values in `values` (which keeps its room from element to
// element); the element's list is made of them by the caller.
bool readParams(CQrzTextArchive &ar, ParamNames &names, QList<double> &values)
{
    // The lines stay bytes: the marks are compared, the names matched and
    // the values converted as read, without a text made of each line.
    QByteArrayView line;
    values.clear();
    names.Begin();
    for (;;) {
        if (!ar.ReadBytes(line))
            return false;
        if (!QrzText::IsEntryMark(line))
            break;
        if (!ar.ReadBytes(line))
            return false;
        names.Assign(values.size(), line);
        if (!ar.ReadBytes(line))
            return false;
        values.append(QrzText::ToDoubleQuick(line));
    }
    return true;
}

// The element's numeric parameters, sorted. Elements of one kind listing
// the same names in order with the same values take a list known, shared,
// without one made first.
void takeParams(CQrzElemInfo &elem, ParamNames &names, const QList<double> &values, ParamLists &lists)
{
    const qsizetype count = values.size();
    if (count == 0)
        return;
    const bool repeat = names.RepeatInOrder(count);
    if (repeat && lists.Find(names, values, elem.params))
        return;
    elem.params.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        CQrzElemInfo::CQrzParamInfo &param = elem.params.emplace_back();
        param.name = names.At(i);
        param.value = values.at(i);
    }
    names.End(count, repeat || elem.SortParams());
    lists.Share(elem.params);
}

// A line that each element has its own of (its key, its number): decoded
// straight, as matching it against the texts met before would not find it.
bool readOwnText(CQrzTextArchive &ar, QString &text)
{
    QByteArrayView line;
    if (!ar.ReadBytes(line))
        return false;
    VWin1252::Decode(line.data(), line.size(), text);
    return true;
}

// One element after its "1" line, and its type; false when the file ends
// inside it.
bool readElem(CQrzTextArchive &ar, CQrzElemInfo &elem, CQrzElemInfo &tipo, ParamNames &names,
              QList<double> &gathered, ParamLists &lists)
{
    if (!readOwnText(ar, elem.elemKey) || !readOwnText(ar, elem.elemNumber) || !ar.ReadString(elem.name)
        || !ar.ReadString(elem.family) || !elem.ReadRevitCatInfos(ar) || !ar.ReadString(elem.levelId)
        || !ar.ReadString(elem.creationPhaseId) || !ar.ReadString(elem.demolitionPhaseId)
        || !ar.ReadString(elem.workset) || !elem.ReadElmParInfos(ar) || !elem.ReadMaterials(ar))
        return false;
    if (!readParams(ar, names, gathered))
        return false;
    takeParams(elem, names, gathered, lists);
    if (!readAssignments(ar, elem) || !ar.ReadString(elem.typeKey))
        return false;
    tipo.family = elem.family;
    tipo.elemKey = elem.typeKey;
    if (!ar.ReadString(tipo.name) || !readAssignments(ar, tipo))
        return false;
    tipo.params = elem.params;
    return true;
}

bool sameCats(const QList<CQrzElemInfo::CQrzRevitCatInfo> &a, const QList<CQrzElemInfo::CQrzRevitCatInfo> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto &x, const auto &y) { return x.id == y.id && x.name == y.name; });
}

// Elements of one kind follow each other with the same categories and
// materials: `elem` takes the lists of `previous` when equal, so that the
// records share one copy of each.
void shareLists(const CQrzElemInfo &previous, CQrzElemInfo &elem)
{
    if (sameCats(previous.revitCats, elem.revitCats))
        elem.revitCats = previous.revitCats;
    if (previous.materials == elem.materials)
        elem.materials = previous.materials;
}

// Room for `count` records in `list`, in memory that may be backed by
// large pages (the records of 10^5 elements take some 25 MB).
void reserveRecords(QList<CQrzElemInfo> &list, qsizetype count)
{
    if (count <= list.capacity())
        return;
    try {
        VListRoom::Reserve(list, count);
    } catch (const std::bad_alloc &) {
        return; // only a guess from the first elements: the list grows as it goes
    }
    VLargePages::Advise(list.constData(), size_t(list.capacity()) * sizeof(CQrzElemInfo));
}

// Texts joined in order, each once; the first occurrence keeps its place.
class UniqueJoin {
public:
    explicit UniqueJoin(QString separator) : m_separator(std::move(separator)) {}
    void Add(const QString &text)
    {
        if (m_seen.contains(text))
            return;
        m_seen.insert(text);
        if (!m_first)
            m_text += m_separator;
        m_text += text;
        m_first = false;
    }
    const QString &Text() const { return m_text; }

private:
    QString m_separator;
    QString m_text;
    QSet<QString> m_seen;
    bool m_first = true;
};

// How a run of elements ended: at the element start it was to stop at,
// past that place without meeting it at an element's start, at the line
// after the last element, or short (the file ended inside an element, or
// the reader was told to stop).
enum class RunEnd { Reached, Missed, EndMark, Short };

// Reads elements one after the other into a content's element list and
// type map, sharing what repeats between the records it reads.
class ElementRun {
public:
    explicit ElementRun(CAssignDataContent &content) : m_content(content), m_lists(std::make_unique<ParamLists>()) {}

    // Where the records that the content's list is to hold end in the file
    // (the file's end for a list that takes the parts after it): once a
    // few elements show their size, the list is made room for the rest at
    // once. Negative, the default: the list grows as it goes.
    void ExpectUpTo(qint64 end) { m_expectedEnd = end; }

    // Reads up to the end of the elements, or up to `stopAt` when it is not
    // negative. `keepGoing` is asked every so many elements.
    template<typename KeepGoing>
    RunEnd Read(CQrzTextArchive &ar, qint64 stopAt, KeepGoing keepGoing)
    {
        QByteArrayView line;
        int sinceReport = 0;
        if (m_from < 0)
            m_from = ar.Offset();
        for (;;) {
            if (stopAt >= 0) {
                const qint64 here = ar.Offset();
                if (here == stopAt)
                    return RunEnd::Reached;
                if (here > stopAt)
                    return RunEnd::Missed;
            }
            if (!ar.ReadBytes(line) || !QrzText::IsEntryMark(line))
                return RunEnd::EndMark;
            CQrzElemInfo elem;
            CQrzElemInfo tipo;
            if (!readElem(ar, elem, tipo, m_names, m_gathered, *m_lists))
                return RunEnd::Short;
            if (!m_content.elementi.isEmpty())
                shareLists(m_content.elementi.constLast(), elem);
            // The last element of a type decides the type's assignments. The
            // record takes its place by a hash of the key, rather than by
            // comparing keys that share long starts down the map.
            CQrzElemInfo *&place = m_typePlaces[elem.typeKey];
            if (!place)
                place = &m_content.tipi[elem.typeKey];
            *place = std::move(tipo);
            m_content.elementi.append(std::move(elem));
            if (m_content.elementi.size() == kSizingSample)
                SizeList(ar.Offset());
            if (++sinceReport == kProgressStep) {
                sinceReport = 0;
                if (!keepGoing())
                    return RunEnd::Short;
            }
        }
    }

private:
    // Sizes the list for the bytes left up to the expected end, at the
    // bytes per element of those read so far (and a tenth more: a list
    // that falls short grows as before, room left over is never touched).
    void SizeList(qint64 here)
    {
        const qsizetype count = m_content.elementi.size();
        const qint64 read = here - m_from;
        if (m_expectedEnd <= here || read <= 0)
            return;
        const double perElement = double(read) / double(count);
        const double left = double(m_expectedEnd - here) / perElement;
        reserveRecords(m_content.elementi, count + qsizetype(left * 1.1) + kProgressStep);
    }

    CAssignDataContent &m_content;
    qint64 m_from = -1; // where the first element read starts
    qint64 m_expectedEnd = -1;
    ParamNames m_names;
    std::unique_ptr<ParamLists> m_lists;
    QList<double> m_gathered;
    // The records of the map stay where they are while it is filled.
    QHash<QString, CQrzElemInfo *> m_typePlaces;
};

// The lists after the elements.
void readTail(CQrzTextArchive &ar, CAssignDataContent &content)
{
    if (content.worksets.Read(ar) && content.parametri.Read(ar))
        content.materiali.Read(ar);
}

// Whether an element read from a place found by searching looks like one
// the add-in wrote. Read from a line "1" inside an element, the lines of a
// list are taken for an element's own lines and the parse may go on for
// elements: the marks then land on the key, the names, the level or the
// type key, which no element has.
bool plausible(const CQrzElemInfo &elem)
{
    const auto mark = [](const QString &text) { return text == u"1" || text == u"0"; };
    return !elem.elemKey.isEmpty() && !mark(elem.elemKey) && !mark(elem.elemNumber) && !mark(elem.name)
            && !mark(elem.family) && !mark(elem.levelId) && !mark(elem.creationPhaseId) && !mark(elem.workset)
            && !mark(elem.typeKey);
}

// Whether the bytes start with a few whole elements, each followed by the
// mark of another: the test of a place to start a part at.
bool startsWithElements(QByteArrayView bytes, qsizetype maxLine)
{
    constexpr int kElements = 4;
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    try {
        CQrzTextArchive ar(&buffer, CQrzTextArchive::Load);
        ar.SetMaxLineLength(maxLine);
        ParamNames names;
        auto lists = std::make_unique<ParamLists>();
        QList<double> gathered;
        QByteArrayView line;
        for (int i = 0; i <= kElements; ++i) {
            if (!ar.ReadBytes(line) || !QrzText::IsEntryMark(line))
                return false;
            if (i == kElements)
                break;
            CQrzElemInfo elem;
            CQrzElemInfo tipo;
            if (!readElem(ar, elem, tipo, names, gathered, *lists) || !plausible(elem))
                return false;
        }
        return !ar.HasFailed() && ar.StopReason().isEmpty();
    } catch (const VException &) {
        return false;
    }
}

// A thread's own heap grows by one system call for each 4 KB its
// allocations reach past its end (the records of a part are some hundreds
// of thousands of small blocks): grown here at once by `bytes`, in blocks
// small enough to come from that heap, and offered to the system to back
// with large pages. The blocks are freed at once; the heap keeps its reach
// and the advice, and the records fill it without a call or a small page
// fault each.
void growThreadHeap(qint64 bytes)
{
#if defined(__GLIBC__)
    constexpr size_t kBlock = 96 * 1024; // below the size the allocator maps on its own
    std::vector<void *> blocks;
    blocks.reserve(size_t(bytes / qint64(kBlock)) + 1);
    for (qint64 grown = 0; grown < bytes; grown += qint64(kBlock)) {
        void *block = std::malloc(kBlock);
        if (!block)
            break;
        blocks.push_back(block);
    }
    if (blocks.size() > 1) {
        // One run of memory as the heap grew, unless the allocator put the
        // blocks elsewhere: then nothing is advised.
        const auto [low, high] = std::minmax_element(blocks.cbegin(), blocks.cend());
        const size_t span = size_t(static_cast<char *>(*high) - static_cast<char *>(*low)) + kBlock;
        if (span <= 2 * kBlock * blocks.size())
            VLargePages::Advise(*low, span);
    }
    for (void *block : blocks)
        std::free(block);
#else
    Q_UNUSED(bytes);
#endif
}

// The parts' threads leave what they freed (their scratch lists, the type
// records replaced) in heaps of their own, which the calling thread's later
// allocations do not reuse: it goes back to the system, so that the
// dialog's peak stays what one reader gives.
void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Reads the elements of a file in parts on threads of their own, the first
// part's included, while the calling thread waits. Each part starts at an element's
// start found near its share of the file, and ends where the next starts.
// A part is taken only when the part before ended exactly at its start, so
// every element is read from its own first line as a single reader would
// read it; the records are the same, in the same order. Anything else (a
// part that missed the next one's start, an error or a stop noted in a
// part) drops the parts, and the caller reads the file alone.
class PartReader {
public:
    // What Merge gives when it merged nothing; else the parts used.
    enum Outcome { Stopped = -1, Unusable = 0 };

    // `parts` 0 chooses by the processors this process may run on and the
    // file's size; 1 reads alone.
    PartReader(CQrzTextArchive &ar, int parts)
    {
        const auto *file = qobject_cast<const QFile *>(ar.Device());
        if (parts == 1 || !file || file->fileName().isEmpty() || file->isSequential()
            || (file->openMode() & QIODevice::Text))
            return;
        const qint64 from = ar.Offset();
        const qint64 size = file->size();
        if (parts <= 0)
            parts = int(std::clamp<qint64>(std::min<qint64>(QThread::idealThreadCount(), (size - from) / kMinPart), 1, kMaxParts));
        if (parts < 2)
            return;
        m_path = file->fileName();
        m_maxLine = ar.MaxLineLength();
        QFile probe(m_path);
        if (!probe.open(QIODevice::ReadOnly))
            return;
        qint64 last = from;
        for (int i = 1; i < parts; ++i) {
            const qint64 start = FindStart(probe, std::max(last + 1, from + (size - from) * i / parts));
            if (start < 0)
                continue;
            m_parts.push_back(std::make_unique<Part>());
            m_parts.back()->from = start;
            last = start;
        }
        // What the probes for the starts freed goes back to the system: the
        // calling thread makes no records that would reuse it.
        releaseFreedMemory();
        // The first part too is read on a thread of its own, whose heap is
        // grown for it as the others' are (the calling thread's grows in
        // small steps); the caller waits for the parts.
        if (!m_parts.empty()) {
            m_parts.insert(m_parts.begin(), std::make_unique<Part>());
            m_parts.front()->from = from;
            m_from = from;
        }
        for (size_t i = 0; i < m_parts.size(); ++i) {
            Part &part = *m_parts[i];
            part.to = i + 1 < m_parts.size() ? m_parts[i + 1]->from : -1;
            try {
                part.thread = std::thread([this, &part] { ReadPart(part); });
            } catch (const std::system_error &) {
                // No thread for it: the part counts as unusable, and the
                // caller reads the file alone.
                const std::lock_guard lock(part.mutex);
                part.finished = true;
            }
        }
    }
    ~PartReader() { Cancel(); }
    PartReader(const PartReader &) = delete;
    PartReader &operator=(const PartReader &) = delete;

    // Where the caller's part ends (where it starts, as the parts read it
    // all); -1 when it reads the whole file.
    qint64 FirstStop() const { return m_parts.empty() ? -1 : m_parts.front()->from; }

    // Bytes read so far by the caller (`device`) and every part.
    qint64 Done(const QIODevice &device) const
    {
        qint64 done = m_parts.empty() ? device.pos() : m_from;
        for (const auto &part : m_parts)
            done += part->done.load(std::memory_order_relaxed);
        return done;
    }

    // Once the caller has read its part: waits for the parts, asking
    // `keepGoing` now and then, and appends what they read to `content`.
    template<typename KeepGoing>
    int Merge(CAssignDataContent &content, KeepGoing keepGoing)
    {
        for (const auto &part : m_parts) {
            std::unique_lock lock(part->mutex);
            while (!part->finished) {
                if (part->ended.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::timeout) {
                    lock.unlock();
                    if (!keepGoing()) {
                        Cancel();
                        return Stopped;
                    }
                    lock.lock();
                }
            }
        }
        Join();
        // What the parts' threads freed goes back before the records are
        // moved together, which touches the room they take once more.
        releaseFreedMemory();
        size_t used = 0;
        bool usable = true;
        while (usable && used < m_parts.size()) {
            const Part &part = *m_parts[used++];
            usable = part.clean && part.end != RunEnd::Missed;
            if (part.end != RunEnd::Reached)
                break;
        }
        if (!usable || m_parts[used - 1]->end == RunEnd::Reached) {
            m_parts.clear();
            return Unusable;
        }
        for (size_t i = 0; i < used; ++i) {
            CAssignDataContent &read = m_parts[i]->content;
            // The first part's list has room for the whole file's records.
            if (content.elementi.isEmpty())
                content.elementi = std::move(read.elementi);
            else
                content.elementi.append(std::move(read.elementi));
            for (auto it = read.tipi.begin(); it != read.tipi.end(); ++it)
                content.tipi.insert(it.key(), std::move(it.value()));
            read.tipi.clear();
            if (i + 1 == used && m_parts[i]->end == RunEnd::EndMark) {
                content.worksets = std::move(read.worksets);
                content.parametri = std::move(read.parametri);
                content.materiali = std::move(read.materiali);
            }
        }
        m_parts.clear();
        return int(used);
    }

    // Stops the parts, waits for their threads and drops what they read.
    void Cancel()
    {
        for (const auto &part : m_parts)
            part->cancel.store(true, std::memory_order_relaxed);
        Join();
        m_parts.clear();
    }

private:
    static constexpr qint64 kMinPart = 8 * 1024 * 1024;
    // The bytes of a part for each byte of small blocks its records take.
    static constexpr qint64 kHeapPerFileBytes = 4;
    static constexpr int kMaxParts = 8;
    // Bytes searched for a part's start: room for a few elements of some
    // hundreds of lines each.
    static constexpr qint64 kWindow = 512 * 1024;

    void Join()
    {
        for (const auto &part : m_parts) {
            if (part->thread.joinable())
                part->thread.join();
        }
    }

    struct Part {
        qint64 from = -1; // an element's start
        qint64 to = -1; // the next part's start; -1 for the last
        CAssignDataContent content;
        RunEnd end = RunEnd::Short;
        bool clean = false; // no error or stop noted, not cancelled
        std::atomic<qint64> done{0};
        std::atomic<bool> cancel{false};
        std::thread thread;
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = false;
    };

    // The first line "1" at or after `at` that starts whole elements; -1
    // when none is found near it.
    qint64 FindStart(QFile &file, qint64 at) const
    {
        if (!file.seek(at))
            return -1;
        const QByteArray window = file.read(kWindow);
        qsizetype line = window.indexOf('\n') + 1; // the first whole line
        while (line > 0 && line < window.size()) {
            const qsizetype next = window.indexOf('\n', line);
            if (next < 0)
                break;
            QByteArrayView text(window.constData() + line, next - line);
            if (text.endsWith('\r'))
                text.chop(1);
            if (QrzText::IsEntryMark(text)
                && startsWithElements(QByteArrayView(window).sliced(line), m_maxLine))
                return at + line;
            line = next + 1;
        }
        return -1;
    }

    void CancelAfter(const Part &part)
    {
        for (const auto &later : m_parts) {
            if (later->from > part.from)
                later->cancel.store(true, std::memory_order_relaxed);
        }
    }

    void ReadPart(Part &part)
    {
        try {
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly) && file.seek(part.from)) {
                growThreadHeap(((part.to >= 0 ? part.to : file.size()) - part.from) / kHeapPerFileBytes);
                CQrzTextArchive ar(&file, CQrzTextArchive::Load);
                ar.SetMaxLineLength(m_maxLine);
                ElementRun run(part.content);
                // The first part's list takes the others' records.
                run.ExpectUpTo(part.to >= 0 && &part != m_parts.front().get() ? part.to : file.size());
                part.end = run.Read(ar, part.to, [&] {
                    part.done.store(ar.Offset() - part.from, std::memory_order_relaxed);
                    return !part.cancel.load(std::memory_order_relaxed);
                });
                if (part.end == RunEnd::EndMark)
                    readTail(ar, part.content);
                part.done.store(ar.Offset() - part.from, std::memory_order_relaxed);
                part.clean = !ar.HasFailed() && ar.StopReason().isEmpty()
                        && !part.cancel.load(std::memory_order_relaxed);
            }
            // A part that missed the next one's start or met an error makes
            // the parts after it useless: the caller reads the file alone.
            if (part.end == RunEnd::Missed || !part.clean)
                CancelAfter(part);
        } catch (...) {
            part.clean = false; // the caller reads it again and meets the error itself
            CancelAfter(part);
        }
        const std::lock_guard lock(part.mutex);
        part.finished = true;
        part.ended.notify_all();
    }

    QString m_path;
    qsizetype m_maxLine = 0;
    qint64 m_from = 0; // where the first part starts
    std::vector<std::unique_ptr<Part>> m_parts;
};

} // namespace

void CAssignDataFile::Read(CQrzTextArchive &ar, CAssignDataContent &content, const Progress &progress,
                           const QIODevice *device)
{
    ReadInParts(ar, content, 0, progress, device);
}

int CAssignDataFile::ReadInParts(CQrzTextArchive &ar, CAssignDataContent &content, int parts,
                                 const Progress &progress, const QIODevice *device)
{
    // This thread reads the file itself when the parts are of no use.
    // Its memo of lines is made before the reading takes the memory: made
    // first after a reading that ran short, the thread's own storage found
    // no room, and the C library ends the program for that without a word.
    struct ForgetLines {
        ForgetLines() { CQrzElemInfo::ForgetDeferredLines(); }
        ~ForgetLines() { CQrzElemInfo::ForgetDeferredLines(); }
    } forgetLines;
    content.elementi.clear();
    content.tipi.clear();
    if (!content.livelli.Read(ar) || !content.fasi.Read(ar))
        return 1;
    ElementRun run(content);
    // This list takes the parts' records too: room for the whole file's.
    if (const QIODevice *source = ar.Device(); source && !source->isSequential())
        run.ExpectUpTo(source->size());
    PartReader split(ar, parts);
    const auto report = [&] { return !progress || progress(device ? split.Done(*device) : 0); };
    RunEnd end = run.Read(ar, split.FirstStop(), report);
    if (end == RunEnd::Reached) {
        const int merged = split.Merge(content, report);
        switch (merged) {
        case PartReader::Stopped:
            end = RunEnd::Short;
            break;
        case PartReader::Unusable:
            // Read alone from the first element (a part that met an error
            // meets it again here, with its line number).
            end = run.Read(ar, -1, report);
            break;
        default:
            releaseFreedMemory();
            return merged;
        }
    } else if (end == RunEnd::Missed) {
        split.Cancel();
        end = run.Read(ar, -1, report);
    }
    if (end == RunEnd::EndMark)
        readTail(ar, content);
    return 1;
}

QString CAssignDataFile::ReadErrorText(const QString &why)
{
    QString text = QStringLiteral("%1 (%2:%3)").arg(AssignDataTesti::Testo(AssignDataTesti::Errore), QLatin1String(kSorgente), QString::number(kRigaLettura));
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

bool CAssignDataFile::Load(const QString &path, CAssignDataContent &content, const Progress &progress)
{
    QString why;
    if (Load(path, content, progress, why))
        return true;
    VPrompt::Current().MessageBox(why, VPrompt::MB_OK);
    return false;
}

bool CAssignDataFile::Load(const QString &path, CAssignDataContent &content, const Progress &progress, QString &why)
{
    content.elementi.clear();
    content.tipi.clear();
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = ReadErrorText(file.errorString());
        return false;
    }
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        Read(ar, content, progress, &file);
        // The lists' readers stop quietly at an error; the user is told why
        // the dialog shows less than the file holds (a line too long, say).
        if (ar.HasFailed()) {
            why = ReadErrorText(ar.StopReason());
            return false;
        }
    } catch (const VException &e) {
        why = ReadErrorText(e.message());
        return false;
    }
    return true;
}

QString CAssignDataFile::GetArtCodesText(const CQrzElemInfo &record)
{
    UniqueJoin join(QStringLiteral(" "));
    for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos)
        join.Add(row.codice);
    return join.Text();
}

QString CAssignDataFile::GetArtArchiviText(const CQrzElemInfo &record, const ArchiveName &archiveName)
{
    UniqueJoin join(QStringLiteral(" "));
    for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos)
        join.Add(archiveName ? archiveName(row.bancaDati, row.idArchivio) : QString());
    return join.Text();
}

QString CAssignDataFile::GetCapItemsText(const CQrzElemInfo &record)
{
    UniqueJoin join(QStringLiteral("; "));
    for (const CQrzElemInfo::CQrzCapInfo &item : record.capInfos)
        join.Add(item.itemText);
    return join.Text();
}

QString CAssignDataFile::GetCapCodStampaText(const CQrzElemInfo &record)
{
    UniqueJoin join(QStringLiteral("; "));
    for (const CQrzElemInfo::CQrzCapInfo &item : record.capInfos)
        join.Add(item.codStampaDesc);
    return join.Text();
}

void CAssignDataFile::Write(CQrzTextArchive &ar, const CAssignDataContent &content, const ArchiveName &archiveName)
{
    // An archive's name is looked up once, however many rows name it.
    QHash<QPair<quint8, qint32>, QString> names;
    const ArchiveName cachedName = [&](quint8 bank, qint32 id) {
        const QPair<quint8, qint32> key(bank, id);
        auto it = names.constFind(key);
        if (it == names.cend())
            it = names.insert(key, archiveName ? archiveName(bank, id) : QString());
        return it.value();
    };
    auto writeRecord = [&](const CQrzElemInfo &record) {
        writeLine(ar, record.GetInfosString());
        writeLine(ar, GetArtCodesText(record));
        writeLine(ar, GetArtArchiviText(record, cachedName));
        writeLine(ar, GetCapItemsText(record));
        writeLine(ar, GetCapCodStampaText(record));
    };
    const CQrzElemInfo none;
    for (const CQrzElemInfo &elem : content.elementi) {
        writeLine(ar, u"1");
        writeLine(ar, elem.typeKey.toString());
        if (elem.typeKey.isEmpty()) {
            for (int i = 0; i < 5; ++i)
                writeLine(ar, u"");
        } else {
            const CQrzElemInfo *tipo = content.FindTipo(elem);
            writeRecord(tipo ? *tipo : none);
        }
        writeLine(ar, elem.elemKey);
        writeRecord(elem);
    }
    writeLine(ar, u"0");
}

bool CAssignDataFile::Save(const QString &path, const CAssignDataContent &content, const ArchiveName &archiveName,
                           QString *error)
{
    return CQrzTextArchive::SaveFile(
        path,
        [&](CQrzTextArchive &ar) {
            Write(ar, content, archiveName);
            return true;
        },
        error);
}
