#include "CAssignDataFile.h"
#include "AssignDataTesti_p.h"

#include "CQrzArchiveException.h"
#include "CQrzTextArchive.h"
#include "QrzText_p.h"

#include "VWin1252.h"

#include "VPrompt.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// The place the dialog's read errors name.
constexpr const char *kSorgente = ".\\AssignDataDlg";
constexpr int kRigaLettura = 870;
// Elements read between two progress reports.
constexpr int kProgressStep = 1024;

void writeLine(CQrzTextArchive &ar, QStringView text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

// The four assignment lines of a record, each parsed into its family.
bool readAssignments(CQrzTextArchive &ar, CQrzElemInfo &record)
{
    QString text;
    if (!ar.ReadString(text))
        return false;
    CQrzElemInfo::ParseArtInfos(text, &record.artInfos, &record.inheritArt);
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
    void Assign(qsizetype at, QByteArrayView line, CQrzSharedText &out)
    {
        if (at >= m_byPlace.size()) {
            m_byPlace.resize(at + 1);
            m_linesByPlace.resize(at + 1);
        }
        CQrzSharedText &byPlace = m_byPlace[at];
        QByteArray &known = m_linesByPlace[at];
        if (byPlace.isNull() || QByteArrayView(known) != line) {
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
        out = byPlace;
    }

private:
    static constexpr qsizetype kMaxNames = 4096;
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
// first line that is not "1". They are gathered in `gathered`, which keeps
// its room from element to element, and the element's list is made once at
// its size.
bool readParams(CQrzTextArchive &ar, CQrzElemInfo &elem, ParamNames &names,
                QList<CQrzElemInfo::CQrzParamInfo> &gathered)
{
    // The lines stay bytes: the marks are compared, the names matched and
    // the values converted as read, without a text made of each line.
    QByteArrayView line;
    gathered.clear();
    for (;;) {
        if (!ar.ReadBytes(line))
            return false;
        if (!QrzText::IsEntryMark(line))
            break;
        CQrzElemInfo::CQrzParamInfo param;
        if (!ar.ReadBytes(line))
            return false;
        names.Assign(gathered.size(), line, param.name);
        if (!ar.ReadBytes(line))
            return false;
        param.value = QrzText::ToDouble(line);
        gathered.append(std::move(param));
    }
    elem.params.reserve(gathered.size());
    for (CQrzElemInfo::CQrzParamInfo &param : gathered)
        elem.params.append(std::move(param));
    return true;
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
              QList<CQrzElemInfo::CQrzParamInfo> &gathered, ParamLists &lists)
{
    if (!readOwnText(ar, elem.elemKey) || !readOwnText(ar, elem.elemNumber) || !ar.ReadString(elem.name)
        || !ar.ReadString(elem.family) || !elem.ReadRevitCatInfos(ar) || !ar.ReadString(elem.levelId)
        || !ar.ReadString(elem.creationPhaseId) || !ar.ReadString(elem.demolitionPhaseId)
        || !ar.ReadString(elem.workset) || !elem.ReadElmParInfos(ar) || !elem.ReadMaterials(ar))
        return false;
    if (!readParams(ar, elem, names, gathered))
        return false;
    if (!elem.params.isEmpty()) {
        elem.SortParams();
        lists.Share(elem.params);
    }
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

} // namespace

void CAssignDataFile::Read(CQrzTextArchive &ar, CAssignDataContent &content, const Progress &progress,
                           const QIODevice *device)
{
    content.elementi.clear();
    content.tipi.clear();
    if (!content.livelli.Read(ar) || !content.fasi.Read(ar))
        return;
    QByteArrayView line;
    int sinceReport = 0;
    bool going = true;
    ParamNames names;
    auto lists = std::make_unique<ParamLists>();
    QList<CQrzElemInfo::CQrzParamInfo> gathered;
    // The records of the map stay where they are while it is filled.
    QHash<QString, CQrzElemInfo *> typePlaces;
    while (ar.ReadBytes(line) && QrzText::IsEntryMark(line)) {
        CQrzElemInfo elem;
        CQrzElemInfo tipo;
        if (!readElem(ar, elem, tipo, names, gathered, *lists)) {
            going = false;
            break;
        }
        if (!content.elementi.isEmpty())
            shareLists(content.elementi.constLast(), elem);
        // The last element of a type decides the type's assignments. The
        // record takes its place by a hash of the key, rather than by
        // comparing keys that share long starts down the map.
        CQrzElemInfo *&place = typePlaces[elem.typeKey];
        if (!place)
            place = &content.tipi[elem.typeKey];
        *place = std::move(tipo);
        content.elementi.append(std::move(elem));
        if (progress && ++sinceReport == kProgressStep) {
            sinceReport = 0;
            if (!progress(device ? device->pos() : 0)) {
                going = false;
                break;
            }
        }
    }
    if (going && content.worksets.Read(ar) && content.parametri.Read(ar))
        content.materiali.Read(ar);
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
    content.elementi.clear();
    content.tipi.clear();
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VPrompt::Current().MessageBox(ReadErrorText(file.errorString()), VPrompt::MB_OK);
        return false;
    }
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        Read(ar, content, progress, &file);
        // The lists' readers stop quietly at an error; the user is told why
        // the dialog shows less than the file holds (a line too long, say).
        if (ar.HasFailed()) {
            VPrompt::Current().MessageBox(ReadErrorText(ar.StopReason()), VPrompt::MB_OK);
            return false;
        }
    } catch (const VException &e) {
        VPrompt::Current().MessageBox(ReadErrorText(e.message()), VPrompt::MB_OK);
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
