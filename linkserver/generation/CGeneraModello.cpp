/*
 * Reads an exchange file into element records, type records and document lists. Both public
 * readers go through Leggi, which empties the model, opens the file, reads levels and phases and
 * then hands the archive to the reader's own loop over records that start with "1". Fields are
 * told apart by position alone, so the chained reads must keep the order of the lines in the file.
 * A record cut short is not added and ends the loop.
 */
#include "CGeneraModello.h"

#include "CQrzArchiveException.h"
#include "CQrzTextArchive.h"

#include "VException.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Reads the next line; false (and the record is incomplete) at the end of the file.
class Lines {
public:
    explicit Lines(CQrzTextArchive &ar) : m_ar(ar) {}
    template<typename Text> // QString or CQrzSharedText
    bool next(Text &line)
    {
        // One failure sticks, so a caller can read a whole record and check ok() once at the end.
        if (!m_ok)
            return false;
        m_ok = m_ar.ReadString(line);
        return m_ok;
    }
    // A block reader that stopped inside an entry leaves a note.
    bool block(int result)
    {
        if (!result || !m_ar.StopReason().isEmpty())
            m_ok = false;
        return m_ok;
    }
    bool ok() const { return m_ok; }

private:
    CQrzTextArchive &m_ar;
    bool m_ok = true;
};

void numericParams(CQrzElemInfo &e)
{
    e.params.clear();
    for (const CQrzElemInfo::CQrzElmParInfo &p : std::as_const(e.elmParams)) {
        CQrzElemInfo::CQrzParamInfo param;
        // A value of "2,5" becomes the parameter 2.5, while "2 m" is left out here and stays only
        // in elmParams.
        if (CGeneraModello::ValoreNumerico(p.value, param.value)) {
            param.name = p.name;
            e.params.append(param);
        }
    }
}

void addType(CGeneraModello::TypeMap &tipi, const CQrzElemInfo &elem, const QString &typeName)
{
    CQrzElemInfo type;
    type.elemKey = elem.typeKey;
    type.typeKey = elem.typeKey;
    type.name = typeName;
    type.family = elem.family;
    // insert replaces the whole record of an earlier element of the type, so callers fill in its
    // assignments after this call.
    tipi.insert(elem.typeKey, type);
}

} // namespace

bool CGeneraModello::ValoreNumerico(const QString &text, double &value)
{
    // Takes "+2,5", ".5" and surrounding blanks, but neither "1.234,5" nor "1e3"; "1.234" is read
    // as a decimal, not as thousands.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

// Needed before each reading: the readers append to elementi and only ever raise filtro to 1, so a
// second file would mix with the first.
void CGeneraModello::Svuota()
{
    elementi.clear();
    tipi.clear();
    livelli.infos.clear();
    fasi.infos.clear();
    worksets.infos.clear();
    parametri.infos.clear();
    rigaDocumento.clear();
    filtro = 0;
}

int CGeneraModello::Leggi(const QString &path, QString *error, const std::function<void(CQrzTextArchive &)> &records)
{
    Svuota();
    // No path counts as success with an empty model.
    if (path.isEmpty())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return 0;
    }
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        if (livelli.Read(ar) && fasi.Read(ar))
            records(ar);
    } catch (const VException &e) {
        if (error)
            *error = e.message();
        return 0;
    }
    return 1;
}

int CGeneraModello::LeggiComputo(const QString &path, QString *error)
{
    return Leggi(path, error, [this](CQrzTextArchive &ar) {
        bool ok = true;
        QString line;
        // The line that ends the loop is consumed here, so the worksets start at the line after
        // it.
        while (ar.ReadString(line) && line == QLatin1String("1")) {
            Lines in(ar);
            CQrzElemInfo e;
            QString flagA, flagB, ownText, typeName, typeText;
            // && stops at the first failed read, so the block readers called as arguments do not
            // run on a broken record.
            in.next(e.elemKey) && in.next(e.elemNumber) && in.next(e.name) && in.next(e.family) && in.block(e.ReadRevitCatInfos(ar))
                && in.next(e.levelId) && in.next(e.creationPhaseId) && in.next(e.demolitionPhaseId) && in.next(e.workset)
                && in.block(e.ReadElmParInfos(ar)) && in.next(flagA) && in.next(flagB) && in.next(ownText) && in.next(e.typeKey)
                && in.next(typeName) && in.next(typeText);
            if (!in.ok()) {
                ok = false;
                break; // a record cut short is not added
            }
            // Only the exact text "TRUE" sets a flag; "true" or an empty line gives 0.
            e.flagA = flagA == QLatin1String("TRUE") ? 1 : 0;
            e.flagB = flagB == QLatin1String("TRUE") ? 1 : 0;
            CQrzElemInfo::ParseArtInfos(ownText, &e.artInfos, &e.inheritArt);
            int typeInherit = 1;
            CQrzElemInfo::ParseArtInfos(typeText, &e.typeArtInfos, &typeInherit);
            numericParams(e);
            addType(tipi, e, typeName);
            // Has to follow addType, which would overwrite both values.
            tipi[e.typeKey].inheritArt = typeInherit;
            tipi[e.typeKey].artInfos = e.typeArtInfos;
            if (e.flagB)
                filtro = 1;
            elementi.append(std::move(e));
        }
        // After a record cut short the position in the file is unknown, so the closing lists stay
        // empty rather than take lines of that record.
        if (ok && ar.StopReason().isEmpty()) {
            worksets.Read(ar);
            parametri.Read(ar);
            ar.ReadString(rigaDocumento);
        }
    });
}

int CGeneraModello::LeggiSicurezza(const QString &path, QString *error)
{
    return Leggi(path, error, [this](CQrzTextArchive &ar) {
        QString line;
        while (ar.ReadString(line) && line == QLatin1String("1")) {
            Lines in(ar);
            CQrzElemInfo e;
            QString ownText, typeName, typeText;
            in.next(e.elemNumber) && in.next(e.name) && in.next(e.family) && in.block(e.ReadRevitCatInfos(ar)) && in.next(e.levelId)
                && in.next(e.creationPhaseId) && in.next(e.demolitionPhaseId) && in.next(ownText) && in.next(e.typeKey)
                && in.next(typeName) && in.next(typeText);
            // Leaving the loop is enough here: this layout reads nothing after the records.
            if (!in.ok())
                break;
            // This layout has no key line of its own, so the element number serves as the key.
            e.elemKey = e.elemNumber;
            CQrzElemInfo::ParseSicInfos(ownText, &e.sicInfos, &e.inheritSic);
            addType(tipi, e, typeName);
            // Bound after addType so that the parsed assignments go into the record just inserted.
            CQrzElemInfo &type = tipi[e.typeKey];
            CQrzElemInfo::ParseSicInfos(typeText, &type.sicInfos, &type.inheritSic);
            elementi.append(std::move(e));
        }
    });
}
