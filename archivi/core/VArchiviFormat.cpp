/*
 * Keeps one display pattern per format type and, beside it, the digits, rounding and separators
 * decoded from that pattern for positive, negative and zero values. Defaults, database rows and
 * imported patterns all go through Set, which keeps the two arrays in step. Format works from the
 * pattern text, while Round and the parser functions use the decoded parts. Load starts from the
 * defaults and lays the stored rows over them; Save does nothing unless the modified flag is set,
 * so code that changes patterns has to raise it.
 */
#include "VArchiviFormat.h"
#include "VArchiviResource.h"
#include "VArchiviFormatiSelectGrid.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VDate.h"
#include "VException.h"
#include "VExist.h"
#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberInfo.h"
#include "VNumberRound.h"
#include "VParserConvert.h"

#include <QSqlQuery>
#include <cfloat>

namespace {

// Copies the values out, because Set reuses one VNumberInfo for all the sections of a pattern.
VArchiviFormat::Part_t partOf(const VNumberInfo &info)
{
    VArchiviFormat::Part_t p;
    p.digits = info.digits;
    p.rounding = info.rounding;
    p.thousand = info.thousand;
    p.decimal = info.decimal;
    return p;
}

bool isSupported(const VArchiviFormat::Supported &supported, long type)
{
    return supported.contains(type);
}

void reportError(const VException &e)
{
    e.ReportError();
}

VResourceString tipoName(int id)
{
    return VResourceString(VArchiviResource(), id);
}

// Number pattern with a fill blank before it, as quantities are shown.
QString filled(const QString &pattern)
{
    return QStringLiteral("* ") + pattern;
}

} // namespace

VArchiviFormat::VArchiviFormat()
{
    ClearAllFormats();
}

VArchiviFormat::~VArchiviFormat() = default;

void VArchiviFormat::CheckType(int type)
{
    // Guards the array accesses in Get, GetNumberInfo and Set; valid types run from 0 to
    // formatCount - 1.
    if (type < 0 || type >= formatCount)
        V_THROW(VException, QStringLiteral("Tipo di formato non valido: %1").arg(type));
}

QString VArchiviFormat::GetControlFormat(int type) const
{
    return Get(type);
}

QString VArchiviFormat::Get(int type) const
{
    CheckType(type);
    return m_patterns[size_t(type)];
}

const VArchiviFormat::NumberInfo_t &VArchiviFormat::GetNumberInfo(int type) const
{
    CheckType(type);
    return m_info[size_t(type)];
}

int VArchiviFormat::IsFormatNumber(int type)
{
    return type == formatDate || type == formatTime ? 0 : 1;
}

VArchiviFormat::Part_t VArchiviFormat::DefaultPart()
{
    Part_t p;
    p.digits = VNumberDefaultDigits(0);
    p.rounding = 5;
    p.decimal = VNumberDefaultDecimal(0);
    p.thousand = VNumberDefaultThousand(0);
    return p;
}

void VArchiviFormat::Set(int type, const QString &pattern)
{
    CheckType(type);
    m_patterns[size_t(type)] = pattern;
    NumberInfo_t &ni = m_info[size_t(type)];
    const Part_t fallback = DefaultPart();
    // Written before anything is decoded, so that each early return below leaves usable default
    // parts instead of those of the previous pattern.
    ni = {fallback, fallback, fallback};
    if (!IsFormatNumber(type))
        return;
    // Sections are read in turn; a further one only while the position
    // reached is before the pattern's last character.
    VNumberInfo info;
    if (!VNumberGetInfo(pattern, info))
        return;
    // Decoding goes into a local: if a later section cannot be read, the sections already decoded
    // are dropped too and all three parts stay at the fallback.
    NumberInfo_t decoded;
    decoded.positive = partOf(info);
    // A pattern with one section applies to every sign, and one with two sections uses the
    // positive part for zero.
    decoded.negative = decoded.positive;
    decoded.zero = decoded.positive;
    const int count = int(pattern.size());
    // The same info is passed again because its position tells where the next section starts. In a
    // pattern of 9 characters, position 4 leads to another read and position 8 does not.
    if (info.position < count - 1) {
        if (!VNumberGetInfo(pattern, info))
            return;
        decoded.negative = partOf(info);
        if (info.position < count - 1) {
            if (!VNumberGetInfo(pattern, info))
                return;
            decoded.zero = partOf(info);
        }
    }
    ni = decoded;
}

QString VArchiviFormat::Format(double value, int type) const
{
    QString result;
    VNumber(value, Get(type), result);
    return result;
}

QString VArchiviFormat::Format(const QDateTime &time, int type) const
{
    QString result;
    VDate(time, Get(type), result);
    return result;
}

double VArchiviFormat::Round(double value, int type) const
{
    const NumberInfo_t &ni = GetNumberInfo(type);
    // Values closer to zero than DBL_EPSILON, about 2.2e-16, use the zero section: 1e-17 does,
    // -0.5 takes the negative one. A NaN fails both comparisons and also ends up with the zero
    // section.
    const Part_t &part = value >= DBL_EPSILON ? ni.positive : (value <= -DBL_EPSILON ? ni.negative : ni.zero);
    return VNumberRound(value, part.digits, part.rounding);
}

QString VArchiviFormat::ParserConvert(const QString &text, int type) const
{
    // The separators come from the positive section whatever the sign in the text; ParserPrint
    // does the same, so both directions agree.
    const Part_t &p = GetNumberInfo(type).positive;
    return VParserConvert(text, p.decimal, p.thousand);
}

QString VArchiviFormat::ParserPrint(const QString &text, int type) const
{
    const Part_t &p = GetNumberInfo(type).positive;
    return VParserPrint(text, p.decimal, p.thousand);
}

void VArchiviFormat::Init()
{
    ClearAllFormats();
    // Marks the defaults as a change, so that the next Save stores them; Load resets to the same
    // defaults but leaves the flag clear.
    m_modified = 1;
    RefreshAllEditControls();
}

void VArchiviFormat::SetModified(int modified)
{
    m_modified = modified;
    // Clearing the flag does not refresh the edit controls.
    if (modified)
        RefreshAllEditControls();
}

// Builds a few base patterns first, which the switch then only decorates: type 5 is the quantity
// pattern behind "* ", type 9 the same with "%" after it. An invalid type throws before the
// switch, so the default branch meets valid codes only.
QString VArchiviFormat::DefaultFormat(int type)
{
    CheckType(type);
    const QString number = VNumberNumber();
    const QString quantity = VNumberNumber(VNumberDefault, 1, 0, 2);
    const QString whole = VNumberNumber(0, 0, 0, 2);
    const QString plain = VNumberNumber(VNumberDefault, 0, 0, 2);
    VNumberCreateInfo fine = VNumberDefaultCreateInfo(0);
    // Types 27 and 31 show four digits where the other patterns follow the number defaults or
    // their own arguments.
    fine.digits = 4;
    switch (type) {
    case 1: case 2: case 21: return VNumberCurrency();
    case 3: case 4: case 7: case 23: case 33: return number + u'%';
    case 5: case 8: case 15: return filled(quantity);
    case 9: case 10: case 11: return filled(quantity) + u'%';
    case 14: return VDateShort(0);
    case 16: case 17: case 18: case 24: return filled(whole);
    case 20: return quantity;
    case 22: return QStringLiteral("* 0");
    case 25: case 28: return filled(plain);
    case 26: return QStringLiteral("hh.mm");
    case 27: return VNumberCreate(fine) + QStringLiteral(" %");
    case 29: return QStringLiteral("0,00");
    case 30: return QStringLiteral("gg/MM/aaaa HH:mm");
    case 31: return VNumberCreate(fine);
    default: return number; // 0, 6, 12, 13, 19, 32
    }
}

void VArchiviFormat::ClearAllFormats()
{
    // Going through Set renews the decoded parts along with the patterns. The modified flag and
    // the edit controls are left to the caller.
    for (int type = 0; type < formatCount; ++type)
        Set(type, DefaultFormat(type));
}

// Types 4 and 5 have their ids the other way round.
const VResourceString VArchiviFormat::s_TipiName[formatCount] = {
    tipoName(15082), tipoName(15083), tipoName(15084), tipoName(15085), tipoName(15087), tipoName(15086),
    tipoName(15088), tipoName(15089), tipoName(15090), tipoName(15091), tipoName(15092), tipoName(15093),
    tipoName(15094), tipoName(15095), tipoName(15096), tipoName(15097), tipoName(15098), tipoName(15099),
    tipoName(15100), tipoName(15101), tipoName(15102), tipoName(15103), tipoName(15104), tipoName(15105),
    tipoName(15106), tipoName(15107), tipoName(15108), tipoName(15109), tipoName(15110), tipoName(15111),
    tipoName(15112), tipoName(8009),  tipoName(9017),  tipoName(9018)};

QString VArchiviFormat::GetFormatName(int type)
{
    // Answers an empty name for an invalid type, where CheckType would throw.
    if (type < 0 || type >= formatCount)
        return QString();
    return s_TipiName[type].GetString();
}

// Lets the VExist overloads share one implementation: each converts its argument here and calls
// the overload that takes the set.
VArchiviFormat::Supported VArchiviFormat::ToSupported(const VExist &supported)
{
    Supported types;
    for (const qint64 type : supported.Ids())
        types.insert(long(type));
    return types;
}

void VArchiviFormat::Load(VdbDatabase *db, long id, const VExist &supported)
{
    Load(db, id, ToSupported(supported));
}

void VArchiviFormat::Save(VdbDatabase *db, long id, const VExist &supported)
{
    Save(db, id, ToSupported(supported));
}

void VArchiviFormat::Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId,
                          const VExist &supported)
{
    Copy(destination, destinationId, source, sourceId, ToSupported(supported));
}

int VArchiviFormat::Export(VArchive &archive, VProgress *progress, const VExist &supported) const
{
    return Export(archive, progress, ToSupported(supported));
}

int VArchiviFormat::Import(VArchive &archive, VProgress *progress, const VExist &supported)
{
    return Import(archive, progress, ToSupported(supported));
}

// ---- database --------------------------------------------------------------

void VArchiviFormat::Load(VdbDatabase *db, long id, const Supported &supported)
{
    // Runs before the check of db and id, so a null database or id 0 leaves clean defaults rather
    // than the patterns of the archive loaded before.
    ClearAllFormats();
    m_modified = 0;
    if (!db || id == 0)
        return;
    try {
        QSqlQuery q = db->Query(QStringLiteral("SELECT [Tipo],[Formato] FROM [ArchiviFormati] WHERE ([IdArchivio]=?)"),
                                {qlonglong(id)});
        while (q.next()) {
            const long type = long(q.value(0).toLongLong());
            // Rows of unsupported types are passed over, so those types keep their default. If
            // reading fails midway, the rows already applied stay and the remaining types keep
            // their defaults.
            if (isSupported(supported, type))
                Set(int(type), q.value(1).toString());
        }
    } catch (const VException &e) {
        reportError(e);
    }
}

void VArchiviFormat::Save(VdbDatabase *db, long id, const Supported &supported)
{
    if (!db || id == 0 || !m_modified)
        return;
    QSet<long> stored;
    try {
        QSqlQuery q = db->Query(QStringLiteral("SELECT [Tipo] FROM [ArchiviFormati] WHERE ([IdArchivio]=?)"),
                                {qlonglong(id)});
        // The types already stored decide below between update, insert and delete.
        while (q.next())
            stored.insert(long(q.value(0).toLongLong()));
        // Inside the same try as the read, so that no write is attempted when the transaction
        // cannot start.
        db->BeginTrans();
    } catch (const VException &e) {
        reportError(e); // nothing written: the patterns stay modified
        return;
    }
    // With types 2 and 7 stored and 2 and 3 supported, 2 is updated, 7 deleted and 3 inserted.
    // Stored rows whose type lies outside 0 to formatCount - 1 are not touched.
    for (int type = 0; type < formatCount; ++type) {
        // One type that fails does not keep the others from being written.
        try {
            const bool has = stored.contains(type);
            const bool keep = isSupported(supported, type);
            const QVariantList key{qlonglong(id), type};
            if (has && keep) {
                db->Execute(QStringLiteral("UPDATE [ArchiviFormati] SET [Formato]=? WHERE ([IdArchivio]=?) AND ([Tipo]=?)"),
                            {m_patterns[size_t(type)], qlonglong(id), type});
            } else if (has) {
                db->Execute(QStringLiteral("DELETE FROM [ArchiviFormati] WHERE ([IdArchivio]=?) AND ([Tipo]=?)"), key);
            } else if (keep) {
                db->Execute(QStringLiteral("INSERT INTO [ArchiviFormati] ([IdArchivio],[Tipo],[Formato]) VALUES (?,?,?)"),
                            {qlonglong(id), type, m_patterns[size_t(type)]});
            }
        } catch (const VException &e) {
            reportError(e);
        }
    }
    try {
        db->CommitTrans();
    } catch (const VException &e) {
        reportError(e);
        // A rollback that fails as well is swallowed, since the commit error has already been
        // reported.
        try {
            db->RollbackTrans();
        } catch (const VException &) {
        }
        // Returns before the flag is cleared, so a later Save tries again.
        return;
    }
    m_modified = 0;
}

void VArchiviFormat::Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId,
                          const Supported &supported)
{
    VArchiviFormat format;
    format.Load(source, sourceId, supported);
    // Load has just cleared the flag, and without raising it Save would return at once. Supported
    // types that have no row in the source reach the destination as default patterns.
    format.SetModified(1);
    format.Save(destination, destinationId, supported);
}

int VArchiviFormat::Export(VArchive &archive, VProgress *, const Supported &supported) const
{
    if (!archive.IsStoring())
        return 0;
    try {
        // The stream holds the version, then pairs of type and pattern, then -1 as the end mark,
        // which cannot be confused with a type because types start at 0. Import depends on this
        // order and on the 32-bit width of the numbers.
        archive << streamVersion;
        for (int type = 0; type < formatCount; ++type) {
            if (!isSupported(supported, type))
                continue;
            archive << qint32(type) << m_patterns[size_t(type)];
        }
        archive << qint32(-1);
    } catch (const VException &) {
        return 0; // the caller reports the failed export
    }
    return 1;
}

int VArchiviFormat::Import(VArchive &archive, VProgress *, const Supported &supported)
{
    if (!archive.IsLoading())
        return 0;
    // Read the whole list before applying any of it, so that a stream that
    // breaks off halfway leaves the patterns as they were.
    QList<std::pair<int, QString>> read;
    try {
        qint32 version = 0;
        archive >> version;
        // Only older versions are refused; a higher one is read with the same layout.
        if (version < streamVersion)
            return 0;
        for (;;) {
            qint32 type = 0;
            archive >> type;
            if (type == -1)
                break;
            // The pattern is read before the type is judged, because skipping it would leave the
            // stream in the middle of a pair and the next type would be read from the wrong place.
            const QString pattern = archive.ReadString();
            // The range test also keeps Set from throwing in the loop below, after some patterns
            // have already been replaced.
            if (type >= 0 && type < formatCount && isSupported(supported, type))
                read.append({type, pattern});
        }
    } catch (const VException &) {
        return 0; // the caller reports the failed import
    }
    // A type that occurs twice ends with its last pattern, and types absent from the stream keep
    // the pattern they had.
    for (const auto &[type, pattern] : read)
        Set(type, pattern);
    m_modified = 1;
    RefreshAllEditControls();
    return 1;
}

namespace {
// Null until SetShowDialog installs a function; until then Show answers 0, just as for a cancelled
// dialog.
VArchiviFormat::ShowDialog g_showDialog = nullptr;
}

void VArchiviFormat::SetShowDialog(ShowDialog dialog)
{
    g_showDialog = dialog;
}

int VArchiviFormat::Show(const Supported &supported, QObject *parent)
{
    if (!g_showDialog)
        return 0;
    VArchiviFormatiSelectGrid grid(*this, supported);
    if (!g_showDialog(grid, parent))
        return 0;
    // Reached only when the dialog answered non-zero. The 1 returned means confirmed, not that a
    // pattern differs.
    grid.Apply(*this);
    return 1;
}

int VArchiviFormat::Show(const VExist &supported, QObject *parent)
{
    return Show(ToSupported(supported), parent);
}
