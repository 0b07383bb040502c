#include "CQrzElemInfo.h"
#include "CQrzTextArchive.h"
#include "CQrzArchiveException.h"
#include "QrzStringPool_p.h"
#include "QrzText_p.h"
#include "QrzValueArena_p.h"
#include "VLargePages.h"
#include "VListRoom.h"
#include "VWin1252.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <type_traits>

namespace {

const QString kDefaultFormat = QStringLiteral("* #.##0,00");
// Sets `out` to `text`, sharing the block of `last` when it holds the same
// text; `last` then holds it for the next row.
void assignShared(QStringView text, CQrzSharedText &last, CQrzSharedText &out)
{
    if (last.isNull() || QStringView(last.toString()) != text)
        last = text.toString();
    out = last;
}

// Every new row starts with this format twice: one shared block for all.
const CQrzSharedText &defaultFormat()
{
    static const CQrzSharedText format(kDefaultFormat);
    return format;
}
const QChar kItemMark(0x00A7); // the section sign, byte 0xA7 in the file
const QString kBlank = QStringLiteral(" ");

// No field of an item may be empty, or the reader's splitting would lose it.
inline const QString &field(const QString &s)
{
    return s.isEmpty() ? kBlank : s;
}

QString header(char kind, int inherit)
{
    QString s = QStringLiteral("[1!");
    s += QLatin1Char(kind);
    s += u'!';
    s += inherit ? u'1' : u'0';
    s += u'!';
    return s;
}

template<typename T>
QString familyString(char kind, const CQrzSharedList<T> &list, int inherit)
{
    if (list.isEmpty() && inherit)
        return {};
    QString s = header(kind, inherit);
    for (const T &item : list) {
        s += kItemMark;
        s += item.GetInfoString();
    }
    return s;
}

// The rows of the assignment texts of one family parsed lately on this
// thread. The elements of a type carry the same texts, often the type's
// own: a text met again hands on the rows it gave, shared between the
// records, instead of making them anew. A bounded table: a text pushed out
// is parsed again.
template<typename Row>
class RowsMemo {
public:
    static constexpr qsizetype kMaxLength = 4096;
    struct Slot {
        QString text;
        CQrzSharedList<Row> rows;
        int header = -1;
        bool appended = false;
    };

    Slot &SlotFor(const QString &text)
    {
        if (!m_slots)
            m_slots.reset(new Slot[kSlots]);
        return m_slots[qHash(text) & (kSlots - 1)];
    }

    [[gnu::noinline]] static RowsMemo &ForThread()
    {
        thread_local RowsMemo memo;
        return memo;
    }

private:
    static constexpr size_t kSlots = 4096;
    std::unique_ptr<Slot[]> m_slots; // made on first use
};

// An item has at most nine fields; one more tells that there are too many.
using ItemFields = QrzText::Fields<10>;

// Walks the segments of a family's text that carry `kind` and hands the
// items of each to `item`. Sets the inherit flag from every such segment.
template<typename ItemFn>
void forEachItem(const QString &text, QChar kind, int *inherit, ItemFn item)
{
    QrzText::Splitter segments(text, u'[');
    QStringView segment;
    while (segments.Next(segment)) {
        // A segment without "!" or starting with it has no header at all.
        if (segment.indexOf(u'!') <= 0)
            continue;
        const auto fields = QrzText::Split<4>(segment, u'!');
        if (QrzText::ToInt(fields.at[0]) > 1)
            continue;
        if (fields.count < 2 || fields.at[1] != QStringView(&kind, 1))
            continue;
        if (fields.count < 3)
            continue;
        if (inherit)
            *inherit = fields.at[2] == u"0" ? 0 : 1;
        if (fields.count < 4)
            continue;
        QrzText::Splitter items(fields.at[3], kItemMark);
        QStringView it;
        while (items.Next(it)) {
            if (it.indexOf(u'|') <= 0)
                continue;
            item(QrzText::Split<10>(it, u'|'));
        }
    }
}

inline bool validBank(qint32 bank)
{
    return bank >= 0 && bank <= 2;
}

QString withoutBlanks(QStringView s)
{
    if (!s.contains(u' '))
        return QrzStringPool::ForThread().Get(s);
    QString out = s.toString();
    out.remove(u' ');
    return out;
}

// The three families that name their items by data bank and internal code.
template<typename T>
bool parseCoded(const QString &text, QChar kind, QList<T> *list, int *inherit)
{
    if (text.isEmpty())
        return true;
    bool appended = false;
    forEachItem(text, kind, inherit, [&](const ItemFields &f) {
        T entry;
        const qint32 bank = QrzText::ToInt(f.at[0]);
        if (!validBank(bank) || f.count != 2)
            return;
        entry.bancaDati = quint8(bank);
        entry.codeInternal = withoutBlanks(f.at[1]);
        if (entry.codeInternal.isEmpty())
            return;
        if (list)
            list->append(std::move(entry));
        appended = true;
    });
    return appended;
}

} // namespace

namespace {

// The name lists of the elements read last on this thread. The elements of
// one kind carry the same names, and a model has a handful of kinds in
// turn: a record read takes the copy a recent one holds.
class RecentNames {
public:
    [[gnu::noinline]] static RecentNames &ForThread()
    {
        thread_local RecentNames recent;
        return recent;
    }
    // A recent list equal to `names`; null when none.
    const CQrzSharedList<QString> *Find(const QList<QString> &names) const
    {
        for (int i = 0; i < kCount; ++i) {
            const CQrzSharedList<QString> &known = m_lists[(m_next + kCount - 1 - i) % kCount];
            if (sameNames(known, names))
                return &known;
        }
        return nullptr;
    }
    // `map` takes a recent list of its names, or its own becomes one.
    void Share(CQrzElemInfo::CQrzElmParMap &map)
    {
        for (int i = 0; i < kCount; ++i) {
            if (map.ShareNames(m_lists[(m_next + kCount - 1 - i) % kCount]))
                return;
        }
        map.squeeze();
        Remember(map.Names());
    }
    void Remember(const CQrzSharedList<QString> &names)
    {
        m_lists[m_next] = names;
        m_next = (m_next + 1) % kCount;
    }
    static bool sameNames(const QList<QString> &a, const QList<QString> &b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            // Names read through the string pool share their characters.
            if (a.at(i).constData() != b.at(i).constData() && a.at(i) != b.at(i))
                return false;
        }
        return true;
    }

private:
    static constexpr int kCount = 8;
    CQrzSharedList<QString> m_lists[kCount];
    int m_next = 0;
};

// A list of exactly the size of `from`, taking its texts.
QStringList exactCopy(QList<QString> &from)
{
    QStringList list;
    list.reserve(from.size());
    for (QString &text : from)
        list.append(std::move(text));
    return list;
}

// The values gathered as bytes, each made a text.
QStringList decodedValues(const QByteArray &values, const QList<qsizetype> &ends)
{
    QStringList list;
    list.reserve(ends.size());
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        QString &value = list.emplace_back();
        VWin1252::Decode(values.constData() + start, end - start, value);
        start = end;
    }
    return list;
}

bool sortedUnique(const QList<QString> &names)
{
    return std::adjacent_find(names.cbegin(), names.cend(),
                              [](const QString &a, const QString &b) { return !(a < b); })
            == names.cend();
}

} // namespace

CQrzElemInfo::CQrzElmParMap::CQrzElmParMap() = default;
CQrzElemInfo::CQrzElmParMap::CQrzElmParMap(const CQrzElmParMap &other) = default;
CQrzElemInfo::CQrzElmParMap::CQrzElmParMap(CQrzElmParMap &&other) noexcept = default;
CQrzElemInfo::CQrzElmParMap &CQrzElemInfo::CQrzElmParMap::operator=(const CQrzElmParMap &other) = default;
CQrzElemInfo::CQrzElmParMap &CQrzElemInfo::CQrzElmParMap::operator=(CQrzElmParMap &&other) noexcept = default;
CQrzElemInfo::CQrzElmParMap::~CQrzElmParMap() = default;

qsizetype CQrzElemInfo::CQrzElmParMap::lowerBound(const QString &key) const
{
    // The add-in writes the names in order: the end is the usual place.
    if (m_names.isEmpty() || m_names.constLast() < key)
        return m_names.size();
    return std::lower_bound(m_names.cbegin(), m_names.cend(), key) - m_names.cbegin();
}

QString CQrzElemInfo::CQrzElmParMap::ValueAt(qsizetype at) const
{
    return m_chunk ? m_chunk->ValueAt(m_run, at) : m_values.at(at);
}

void CQrzElemInfo::CQrzElmParMap::Detach()
{
    if (!m_chunk)
        return;
    QStringList values;
    values.reserve(m_names.size());
    for (qsizetype i = 0; i < m_names.size(); ++i)
        values.append(m_chunk->ValueAt(m_run, i));
    m_values = std::move(values);
    m_chunk.reset();
    m_run = 0;
}

void CQrzElemInfo::CQrzElmParMap::clear()
{
    m_names.clear();
    m_values.clear();
    m_chunk.reset();
    m_run = 0;
}

void CQrzElemInfo::CQrzElmParMap::squeeze()
{
    if (m_names.isDetached())
        m_names.squeeze();
    m_values.squeeze();
}

void CQrzElemInfo::CQrzElmParMap::insert(const QString &key, const CQrzElmParInfo &value)
{
    (*this)[key].value = value.value;
}

CQrzElemInfo::CQrzElmParMap::Entry CQrzElemInfo::CQrzElmParMap::operator[](const QString &key)
{
    Detach();
    const qsizetype at = lowerBound(key);
    if (at == m_names.size() || m_names.at(at) != key) {
        m_names.insert(at, key);
        m_values.insert(at, QString());
    }
    return {m_names.at(at), m_values[at]};
}

std::optional<CQrzElemInfo::CQrzElmParInfo> CQrzElemInfo::CQrzElmParMap::find(const QString &key) const
{
    const auto it = std::lower_bound(m_names.cbegin(), m_names.cend(), key);
    if (it == m_names.cend() || *it != key)
        return std::nullopt;
    const qsizetype at = it - m_names.cbegin();
    return CQrzElmParInfo{m_names.at(at), ValueAt(at)};
}

CQrzElemInfo::CQrzElmParInfo CQrzElemInfo::CQrzElmParMap::value(const QString &key) const
{
    return find(key).value_or(CQrzElmParInfo());
}

bool CQrzElemInfo::CQrzElmParMap::ShareNames(const CQrzSharedList<QString> &names)
{
    if (m_names.isSharedWith(names))
        return true;
    if (!RecentNames::sameNames(m_names, names))
        return false;
    m_names = names;
    return true;
}

void CQrzElemInfo::CQrzElmParMap::Assign(CQrzSharedList<QString> names, QStringList values)
{
    Q_ASSERT(names.size() == values.size());
    m_names = std::move(names);
    m_values = std::move(values);
    m_chunk.reset();
    m_run = 0;
}

void CQrzElemInfo::CQrzElmParMap::Assign(CQrzSharedList<QString> names, QExplicitlySharedDataPointer<QrzValueChunk> chunk,
                                         quint16 run)
{
    m_names = std::move(names);
    m_values.clear();
    m_chunk = std::move(chunk);
    m_run = run;
}

void CQrzElemInfo::CQrzArtInfo::Reset()
{
    bancaDati = 0;
    idArchivio = 0;
    idArticolo = 0;
    prezzoTable = 0;
    partiUguali.clear();
    lunghezza.clear();
    larghezza.clear();
    altezza.clear();
    formula.clear();
    qtaFormat = defaultFormat();
    quantita = 0;
    prezzoFormat = defaultFormat();
    prezzo = 0;
    spare = 0;
    codice.clear();
    descrizione.clear();
    unita.clear();
    tipologiaName.clear();
    sequenza = 0;
}

QString CQrzElemInfo::CQrzArtInfo::GetInfoString() const
{
    QString s = QString::number(bancaDati);
    s += u'|';
    s += QString::number(idArticolo);
    s += u'|';
    s += QString::number(prezzoTable);
    for (const CQrzSharedText *t : {&partiUguali, &lunghezza, &larghezza, &altezza, &formula, &qtaFormat}) {
        s += u'|';
        s += field(*t);
    }
    return s;
}

bool CQrzElemInfo::CQrzArtInfo::HasDimension() const
{
    return !partiUguali.isEmpty() || !lunghezza.isEmpty() || !larghezza.isEmpty() || !altezza.isEmpty();
}

void CQrzElemInfo::CQrzCapInfo::Reset()
{
    bancaDati = 0;
    idArchivio = 0;
    codeInternal.clear();
    hasChildren = 0;
    itemText.clear();
    codStampaDesc.clear();
}

QString CQrzElemInfo::CQrzCapInfo::GetInfoString() const
{
    return QString::number(bancaDati) + u'|' + field(codeInternal);
}

void CQrzElemInfo::CQrzSicInfo::Reset()
{
    bancaDati = 0;
    idArchivio = 0;
    codeInternal.clear();
    itemText.clear();
    hasChildren = 0;
    tipo = 0;
    marker = 0;
}

QString CQrzElemInfo::CQrzSicInfo::GetInfoString() const
{
    return QString::number(bancaDati) + u'|' + field(codeInternal);
}

void CQrzElemInfo::CQrzManInfo::Reset()
{
    bancaDati = 0;
    idArchivio = 0;
    codeInternal.clear();
    itemText.clear();
    image = 0;
}

QString CQrzElemInfo::CQrzManInfo::GetInfoString() const
{
    return QString::number(bancaDati) + u'|' + field(codeInternal);
}

void CQrzElemInfo::Reset()
{
    id = -1;
    elemKey.clear();
    elemNumber.clear();
    typeKey.clear();
    ownAmount = 0;
    typeAmount = 0;
    inheritArt = inheritCap = inheritSic = inheritMan = 1;
    artInfos.clear();
    typeArtInfos.clear();
    capInfos.clear();
    sicInfos.clear();
    manInfos.clear();
    params.clear();
    name.clear();
    family.clear();
    levelId.clear();
    creationPhaseId.clear();
    demolitionPhaseId.clear();
    revitCats.clear();
    workset.clear();
    elmParams.clear();
    flagA = 0;
    flagB = 0;
}

QString CQrzElemInfo::GetRevitCatText() const
{
    QString s;
    for (qsizetype i = 0; i < revitCats.size(); ++i) {
        if (i)
            s += QStringLiteral(" - ");
        s += revitCats.at(i).name;
    }
    return s;
}

bool CQrzElemInfo::SortParams()
{
    // Called once the list is read: the room left for growth goes, which
    // for 10^5 records held together is worth a copy.
    VListRoom::Squeeze(params);
    const auto less = [](const CQrzParamInfo &a, const CQrzParamInfo &b) {
        return QrzText::CompareNoCase(a.name.toString(), b.name.toString()) < 0;
    };
    // Lists usually arrive in order: then nothing moves and nothing is copied.
    if (std::is_sorted(params.cbegin(), params.cend(), less))
        return true;
    if (params.size() > 32) {
        std::stable_sort(params.begin(), params.end(), less);
        return false;
    }
    // Stable insertion (after the equal names) without the merge buffer.
    const auto first = params.begin();
    for (auto it = first + 1; it != params.end(); ++it)
        std::rotate(std::upper_bound(first, it, *it, less), it, it + 1);
    return false;
}

const CQrzElemInfo::CQrzParamInfo *CQrzElemInfo::FindParam(const QList<CQrzParamInfo> &params, QStringView name)
{
    for (const CQrzParamInfo &p : params)
        if (QrzText::CompareNoCase(p.name.toString(), name) == 0)
            return &p;
    return nullptr;
}

std::optional<CQrzElemInfo::CQrzElmParInfo> CQrzElemInfo::FindElmPar(const QString &name) const
{
    return elmParams.find(name);
}

// --- assignment texts ------------------------------------------------------

QString CQrzElemInfo::GetArtInfosString(bool ownFirst) const
{
    if ((ownFirst && !artInfos.isEmpty()) || !inheritArt)
        return familyString('A', artInfos, inheritArt ? 1 : 0);
    // An element that inherits and has no rows of its own hands on its type's.
    if (!typeArtInfos.isEmpty())
        return familyString('A', typeArtInfos, 1);
    return {};
}

QString CQrzElemInfo::GetCapInfosString() const
{
    return familyString('C', capInfos, inheritCap);
}

QString CQrzElemInfo::GetSicInfosString() const
{
    return familyString('S', sicInfos, inheritSic);
}

QString CQrzElemInfo::GetManInfosString() const
{
    return familyString('M', manInfos, inheritMan);
}

QString CQrzElemInfo::GetInfosString() const
{
    return GetArtInfosString(true) + GetCapInfosString() + GetSicInfosString() + GetManInfosString();
}

namespace {

bool sameArtRow(const CQrzElemInfo::CQrzArtInfo &a, const CQrzElemInfo::CQrzArtInfo &b)
{
    return a.bancaDati == b.bancaDati && a.idArticolo == b.idArticolo && a.prezzoTable == b.prezzoTable
        && a.partiUguali == b.partiUguali && a.lunghezza == b.lunghezza && a.larghezza == b.larghezza && a.altezza == b.altezza
        && a.formula == b.formula && a.qtaFormat == b.qtaFormat;
}

} // namespace

bool CQrzElemInfo::OwnRowsAreTheType(const QList<CQrzArtInfo> &own, int inherit, const QList<CQrzArtInfo> &type)
{
    if (!inherit || own.isEmpty() || own.size() != type.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (!sameArtRow(own[i], type[i]))
            return false;
    }
    return true;
}

namespace {

// Parses `text` with `parse` into `list`, a QList or a record's shared
// list. An empty list takes the items of a text met lately, shared; a list
// the text adds items to takes them without room for growth.
template<typename T, typename List>
bool parseMemo(const QString &text, List *list, int *inherit,
               bool (*parse)(const QString &, QList<std::type_identity_t<T>> *, int *))
{
    if (text.isEmpty())
        return true;
    if (!list)
        return parse(text, nullptr, inherit);
    typename RowsMemo<T>::Slot *memo = nullptr;
    if (list->isEmpty() && text.size() <= RowsMemo<T>::kMaxLength) {
        memo = &RowsMemo<T>::ForThread().SlotFor(text);
        if (memo->text == text) {
            *list = memo->rows;
            if (inherit && memo->header >= 0)
                *inherit = memo->header;
            return memo->appended;
        }
    }
    QList<T> items = *list;
    int header = -1;
    const bool appended = parse(text, &items, &header);
    if (inherit && header >= 0)
        *inherit = header;
    if (memo) {
        VListRoom::Squeeze(items); // the first append rounds the block up for growth
        *memo = {text, std::move(items), header, appended};
        *list = memo->rows;
    } else if (items.size() != list->size()) {
        VListRoom::Squeeze(items);
        *list = std::move(items);
    }
    return appended;
}

} // namespace

namespace {

// The flag of the last header of `kind` in an assignment text's bytes, as
// the parsers find it; -1 when there is none.
int lastHeader(QByteArrayView text, char kind)
{
    int flag = -1;
    QrzText::ByteSplitter segments(text, '[');
    QByteArrayView segment;
    while (segments.Next(segment)) {
        if (segment.indexOf('!') <= 0)
            continue;
        QrzText::ByteSplitter fields(segment, '!');
        QByteArrayView field[3];
        int count = 0;
        QByteArrayView piece;
        while (count < 3 && fields.Next(piece))
            field[count++] = piece;
        if (count < 3 || QrzText::ToInt(field[0]) > 1 || field[1] != QByteArrayView(&kind, 1))
            continue;
        flag = field[2] == "0" ? 0 : 1;
    }
    return flag;
}

void makeArtRows(QByteArrayView bytes, QList<CQrzElemInfo::CQrzArtInfo> &list)
{
    QString text;
    VWin1252::Decode(bytes.data(), bytes.size(), text);
    CQrzSharedList<CQrzElemInfo::CQrzArtInfo> rows;
    int header = -1;
    CQrzElemInfo::ParseArtInfos(text, &rows, &header);
    list = rows.toList();
}

// The bytes of the deferred lists' lines, one after the other in blocks
// shared by the lists that point into them, rather than a heap block for
// each line: 10^5 elements carry some 15 MB of them. The blocks grow to the
// size of a large page and are then offered to be backed by one.
class DeferredLines {
public:
    // A copy of `line` in a block; `block` holds it.
    QByteArray Keep(QByteArrayView line, std::shared_ptr<const void> &block)
    {
        if (line.size() > kMaxLine) {
            block.reset();
            return line.toByteArray();
        }
        if (!m_block || m_used + line.size() > m_size)
            NewBlock();
        char *at = m_block.get() + m_used;
        std::memcpy(at, line.data(), size_t(line.size()));
        m_used += line.size();
        block = m_block;
        return QByteArray::fromRawData(at, line.size());
    }

private:
    static constexpr qsizetype kFirstBlock = 16 * 1024;
    static constexpr qsizetype kLargeBlock = qsizetype(VLargePages::kSize);
    static constexpr qsizetype kMaxLine = kFirstBlock / 4; // longer lines keep a block of their own

    void NewBlock()
    {
        // A few small blocks first: a short file keeps little.
        m_size = m_block ? std::min(m_size * 2, kLargeBlock) : kFirstBlock;
        void *memory = m_size == kLargeBlock ? VLargePages::Allocate() : std::malloc(size_t(m_size));
        if (!memory)
            throw std::bad_alloc();
        m_block.reset(static_cast<char *>(memory), [](char *bytes) { std::free(bytes); });
        m_used = 0;
    }

    std::shared_ptr<char> m_block;
    qsizetype m_size = 0;
    qsizetype m_used = 0;
};

// The deferred lists of the lines met lately on this thread, by their
// bytes: elements that repeat a line share one list, made once.
class DeferredMemo {
public:
    struct Slot {
        QByteArray line; // in `block`, which the list lets go of once made
        std::shared_ptr<const void> block;
        CQrzSharedList<CQrzElemInfo::CQrzArtInfo> rows;
    };
    [[gnu::noinline]] static DeferredMemo &ForThread()
    {
        thread_local DeferredMemo memo;
        return memo;
    }
    Slot &SlotFor(QByteArrayView line)
    {
        if (!m_slots)
            m_slots.reset(new Slot[kSlots]);
        return m_slots[QrzText::QuickHash(line.data(), size_t(line.size())) & (kSlots - 1)];
    }
    DeferredLines &Lines() { return m_lines; }
    // The lists keep their own blocks; only this thread's hold goes.
    void Forget()
    {
        m_slots.reset();
        m_lines = DeferredLines();
    }

private:
    static constexpr size_t kSlots = 4096;
    std::unique_ptr<Slot[]> m_slots;
    DeferredLines m_lines;
};

} // namespace

void CQrzElemInfo::DeferArtInfos(QByteArrayView line, CQrzSharedList<CQrzArtInfo> *list, int *inherit)
{
    if (line.isEmpty())
        return;
    if (!list->isEmpty()) {
        ParseArtInfos(VWin1252::Decode(line.data(), line.size()), list, inherit);
        return;
    }
    const int header = lastHeader(line, 'A');
    if (inherit && header >= 0)
        *inherit = header;
    if (!line.contains(char(0xA7)))
        return; // no item: the list stays empty, without a block
    DeferredMemo &memo = DeferredMemo::ForThread();
    DeferredMemo::Slot &slot = memo.SlotFor(line);
    if (QByteArrayView(slot.line) != line || slot.line.isNull()) {
        slot.line = memo.Lines().Keep(line, slot.block);
        slot.rows = CQrzSharedList<CQrzArtInfo>::Deferred(slot.line, &makeArtRows, slot.block);
    }
    *list = slot.rows;
}

void CQrzElemInfo::ForgetDeferredLines()
{
    DeferredMemo::ForThread().Forget();
}

bool CQrzElemInfo::ParseArtInfos(const QString &text, QList<CQrzArtInfo> *list, int *inherit)
{
    return parseMemo<CQrzArtInfo>(text, list, inherit, &CQrzElemInfo::ParseArtRows);
}

bool CQrzElemInfo::ParseArtInfos(const QString &text, CQrzSharedList<CQrzArtInfo> *list, int *inherit)
{
    return parseMemo<CQrzArtInfo>(text, list, inherit, &CQrzElemInfo::ParseArtRows);
}

bool CQrzElemInfo::ParseCapInfos(const QString &text, CQrzSharedList<CQrzCapInfo> *list, int *inherit)
{
    return parseMemo<CQrzCapInfo>(text, list, inherit, &CQrzElemInfo::ParseCapInfos);
}

bool CQrzElemInfo::ParseSicInfos(const QString &text, CQrzSharedList<CQrzSicInfo> *list, int *inherit)
{
    return parseMemo<CQrzSicInfo>(text, list, inherit, &CQrzElemInfo::ParseSicInfos);
}

bool CQrzElemInfo::ParseManInfos(const QString &text, CQrzSharedList<CQrzManInfo> *list, int *inherit)
{
    return parseMemo<CQrzManInfo>(text, list, inherit, &CQrzElemInfo::ParseManInfos);
}

namespace {

// The last text of each field of the article rows parsed on this thread
// (not inlined, so that the rows' loop looks the thread's copy up once).
[[gnu::noinline]] CQrzSharedText *lastSharedTexts()
{
    static thread_local CQrzSharedText last[6];
    return last;
}

} // namespace

bool CQrzElemInfo::ParseArtRows(const QString &text, QList<CQrzArtInfo> *list, int *header)
{
    bool appended = false;
    qint32 sequence = 1; // runs on across segments, counting appended rows
    if (list)
        list->reserve(list->size() + text.count(kItemMark));
    // The last text of each field held by one pointer: rows that repeat it
    // share its block.
    CQrzSharedText *lastShared = lastSharedTexts();
    forEachItem(text, u'A', header, [&](const ItemFields &f) {
        const qint32 bank = QrzText::ToInt(f.at[0]);
        if (!validBank(bank) || f.count != 9)
            return;
        CQrzArtInfo row;
        row.bancaDati = quint8(bank);
        row.idArticolo = QrzText::ToInt(f.at[1]);
        if (row.idArticolo <= 0)
            return;
        row.prezzoTable = QrzText::ToInt(f.at[2]);
        CQrzSharedText *texts[] = {&row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza, &row.formula};
        for (int i = 0; i < 5; ++i)
            if (f.at[3 + i] != u" ")
                assignShared(f.at[3 + i], lastShared[i], *texts[i]);
        // Most rows carry the default format: share it rather than copy it.
        if (f.at[8] != kDefaultFormat)
            assignShared(f.at[8], lastShared[5], row.qtaFormat);
        row.sequenza = sequence++;
        if (list)
            list->append(std::move(row));
        appended = true;
    });
    return appended;
}

bool CQrzElemInfo::ParseCapInfos(const QString &text, QList<CQrzCapInfo> *list, int *inherit)
{
    return parseCoded(text, u'C', list, inherit);
}

bool CQrzElemInfo::ParseSicInfos(const QString &text, QList<CQrzSicInfo> *list, int *inherit)
{
    return parseCoded(text, u'S', list, inherit);
}

bool CQrzElemInfo::ParseManInfos(const QString &text, QList<CQrzManInfo> *list, int *inherit)
{
    return parseCoded(text, u'M', list, inherit);
}

// --- blocks of the exchange file --------------------------------------------

int CQrzElemInfo::ReadRevitCatInfos(CQrzTextArchive &ar)
{
    revitCats.clear();
    if (!ar.IsLoading())
        return 0;
    // Gathered apart and taken whole: the record's list gets its block once.
    // Taken after the reading, not on the way out of it: squeezing
    // allocates, and an allocation that fails while an exception (a
    // std::bad_alloc of the reading) unwinds ends the process.
    QList<CQrzRevitCatInfo> cats;
    int result = 1;
    try {
        QByteArrayView line;
        while (ar.ReadBytes(line) && QrzText::IsEntryMark(line)) {
            if (!ar.ReadBytes(line)) {
                ar.NoteStop(QStringLiteral("Fine del file dentro una categoria / End of file inside a category"));
                break;
            }
            // An empty id drops the entry; the next line is taken as a marker.
            if (line.isEmpty())
                continue;
            CQrzRevitCatInfo cat;
            cat.id = QrzText::ToInt(line);
            if (!ar.ReadString(cat.name)) {
                ar.NoteStop(QStringLiteral("Fine del file dentro una categoria / End of file inside a category"));
                break;
            }
            cats.append(cat);
        }
    } catch (const CQrzArchiveException &) {
        result = 0;
    }
    VListRoom::Squeeze(cats); // no room for growth in 10^5 records
    revitCats = std::move(cats);
    return result;
}

int CQrzElemInfo::WriteRevitCatInfos(CQrzTextArchive &ar) const
{
    if (!ar.IsStoring())
        return 0;
    try {
        for (const CQrzRevitCatInfo &cat : revitCats) {
            ar.WriteString(u"1\r\n");
            ar.WriteString(QString::number(cat.id) + QLatin1String("\r\n"));
            ar.WriteString(cat.name + QLatin1String("\r\n"));
        }
        ar.WriteString(u"0\r\n");
        return 1;
    } catch (const CQrzArchiveException &) {
        return 0;
    }
}

namespace {

// What the reader of text parameters keeps on each thread. The entries are
// gathered in lists that keep their room from element to element, so that
// the record's own arrays are made once at their size rather than grown
// entry by entry; the values stay bytes until a record keeps them. The
// names at each place in the element read before are kept with their
// lines: the elements of a kind list the same names, which are then taken
// as they are, with no text made or matched.
struct ElmParScratch {
    struct KnownName {
        QByteArray line;
        QString name;
    };
    QList<QString> names;
    // One after the other; its size is its room, the bytes in use end at
    // the last of `ends` (appending through the library's call for each
    // value cost as much as the rest of keeping it).
    QByteArray values;
    QList<qsizetype> ends; // where each value ends
    std::vector<KnownName> known; // indexed without a check for sharing
    // The names of the last element whose names were looked at: how many,
    // whether in order and each once, and then their list as records hold it.
    qsizetype lastCount = -1;
    bool lastInOrder = false;
    CQrzSharedList<QString> lastNames;

    // Not inlined: the compiler would look the thread's copy up again at
    // every use inside the reader's loops.
    [[gnu::noinline]] static ElmParScratch &ForThread()
    {
        thread_local ElmParScratch scratch;
        return scratch;
    }
};

} // namespace

int CQrzElemInfo::ReadElmParInfos(CQrzTextArchive &ar)
{
    elmParams.clear();
    if (!ar.IsLoading())
        return 0;
    ElmParScratch &scratch = ElmParScratch::ForThread();
    QByteArray &values = scratch.values;
    QList<qsizetype> &ends = scratch.ends;
    std::vector<ElmParScratch::KnownName> &known = scratch.known;
    qsizetype used = 0;
    ends.clear();
    bool changed = false; // a name other than the one at its place before
    bool failed = false;
    try {
        QByteArrayView line;
        QByteArrayView value;
        while (ar.ReadBytes(line) && QrzText::IsEntryMark(line)) {
            if (!ar.ReadBytes(line)) {
                ar.NoteStop(QStringLiteral("Fine del file dentro un parametro / End of file inside a parameter"));
                break;
            }
            if (line.isEmpty())
                continue;
            const qsizetype at = ends.size();
            if (size_t(at) == known.size())
                known.emplace_back();
            ElmParScratch::KnownName &byPlace = known[at];
            if (!QrzText::SameBytes(byPlace.line, line)) {
                byPlace.line = line.toByteArray();
                byPlace.name = QrzStringPool::ForThread().Get(VWin1252::Decode(line.data(), line.size()));
                changed = true;
            }
            if (!ar.ReadBytes(value)) {
                ar.NoteStop(QStringLiteral("Fine del file dentro un parametro / End of file inside a parameter"));
                break;
            }
            if (used + value.size() > values.size())
                values.resize(std::max(2 * values.size(), used + value.size() + 256));
            if (!value.isEmpty())
                std::memcpy(values.data() + used, value.data(), size_t(value.size()));
            used += value.size();
            ends.append(used);
        }
    } catch (const CQrzArchiveException &) {
        failed = true; // the entries read before the error stay, as they always did
    }
    const qsizetype count = ends.size();
    if (count > 0) {
        // The names of the element before, at the same places and as many:
        // its list and its order, with no list made or compared.
        if (changed || count != scratch.lastCount) {
            QList<QString> &names = scratch.names;
            names.clear();
            for (qsizetype i = 0; i < count; ++i)
                names.append(known.at(i).name);
            scratch.lastCount = count;
            scratch.lastInOrder = sortedUnique(names);
            scratch.lastNames.clear();
            if (scratch.lastInOrder) {
                RecentNames &recent = RecentNames::ForThread();
                if (const CQrzSharedList<QString> *shared = recent.Find(names)) {
                    scratch.lastNames = *shared;
                } else {
                    scratch.lastNames = exactCopy(names);
                    recent.Remember(scratch.lastNames);
                }
            }
            names.clear();
        }
        if (scratch.lastInOrder) {
            // The add-in writes the names in order, each once: the lists are
            // the map as they are.
            QExplicitlySharedDataPointer<QrzValueChunk> chunk;
            quint16 run = 0;
            if (ar.ValueArena().Store(values, ends, chunk, run))
                elmParams.Assign(scratch.lastNames, std::move(chunk), run);
            else
                elmParams.Assign(scratch.lastNames, decodedValues(values, ends));
        } else {
            // A later equal name wins.
            const QStringList decoded = decodedValues(values, ends);
            for (qsizetype i = 0; i < count; ++i)
                elmParams[known.at(i).name].value = decoded.at(i);
            RecentNames::ForThread().Share(elmParams);
            elmParams.squeeze();
        }
    } else if (changed) {
        // A read stopped after a name: the names by place moved on without
        // a list made of them, so the next element may not take the last.
        scratch.lastCount = -1;
    }
    ends.clear();
    return failed ? 0 : 1;
}

int CQrzElemInfo::ReadMaterials(CQrzTextArchive &ar)
{
    materials.clear();
    if (!ar.IsLoading())
        return 0;
    QByteArrayView bytes;
    if (!ar.ReadBytes(bytes)) {
        ar.NoteStop(QStringLiteral("Fine del file al posto dei materiali / End of file where materials were expected"));
        return 0;
    }
    // Elements of one kind follow each other with the same line: it gives
    // the list the element before got, shared.
    struct LastLine {
        QByteArray bytes;
        CQrzSharedList<QString> list;
    };
    thread_local LastLine lastOfThread;
    LastLine &last = lastOfThread;
    if (!last.list.isEmpty() && QrzText::SameBytes(last.bytes, bytes)) {
        materials = last.list;
        return 1;
    }
    last.bytes = bytes.toByteArray();
    QString line;
    VWin1252::Decode(bytes.data(), bytes.size(), line);
    QrzStringPool &pool = QrzStringPool::ForThread();
    QrzText::Splitter pieces(line, u';');
    QStringView piece;
    QStringList list;
    while (pieces.Next(piece))
        list.append(pool.Get(piece));
    VListRoom::Squeeze(list); // no room for growth in 10^5 records
    materials = std::move(list);
    last.list = materials;
    return 1;
}
