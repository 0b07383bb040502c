#include "CImportExportQS.h"
#include "Genera_p.h"
#include "QuickSetTesti_p.h"

#include "CQrzElemInfoLoadExtraInfo.h"
#include "CQrzTextArchive.h"
#include "QrzText_p.h"

#include "VArchiviImportExport.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcQuickSet, "lumo.quickset")

namespace {

// The assignment text of one kind of a record (for a type, its own lists).
QString kindText(const CQrzElemInfo &e, int kind)
{
    switch (kind) {
    case 0: return e.GetArtInfosString(true);
    case 1: return e.GetCapInfosString();
    case 2: return e.GetSicInfosString();
    default: return e.GetManInfosString();
    }
}

void parseKinds(CQrzElemInfo &e, const QString texts[4])
{
    CQrzElemInfo::ParseArtInfos(texts[0], &e.artInfos, &e.inheritArt);
    CQrzElemInfo::ParseCapInfos(texts[1], &e.capInfos, &e.inheritCap);
    CQrzElemInfo::ParseSicInfos(texts[2], &e.sicInfos, &e.inheritSic);
    CQrzElemInfo::ParseManInfos(texts[3], &e.manInfos, &e.inheritMan);
}

// One type record after its marker; false when the file ended inside it.
bool readRecord(CQrzTextArchive &ar, CQrzElemInfo &e, CQrzElemInfo &type)
{
    QString l;
    if (!ar.ReadString(l))
        return false;
    e.id = QrzText::ToInt(l);
    if (!ar.ReadString(e.elemNumber) || !ar.ReadString(e.name) || !ar.ReadString(e.family))
        return false;
    e.elemKey = e.elemNumber;
    if (!e.ReadRevitCatInfos(ar) || !ar.StopReason().isEmpty())
        return false;
    if (!ar.ReadString(e.levelId) || !ar.ReadString(e.creationPhaseId) || !ar.ReadString(e.demolitionPhaseId))
        return false;
    for (;;) {
        if (!ar.ReadString(l))
            return false;
        if (!QrzText::IsEntryMark(l))
            break;
        CQrzElemInfo::CQrzParamInfo p;
        QString name;
        QString value;
        if (!ar.ReadString(name) || !ar.ReadString(value))
            return false;
        p.name = std::move(name);
        if (!value.isEmpty())
            p.value = QrzText::ToDouble(value);
        e.params.append(p);
    }
    QString own[4];
    for (QString &t : own)
        if (!ar.ReadString(t))
            return false;
    parseKinds(e, own);
    if (!ar.ReadString(e.typeKey))
        return false;
    type.elemKey = e.typeKey;
    type.typeKey = e.typeKey;
    if (!ar.ReadString(l))
        return false;
    type.id = QrzText::ToInt(l);
    if (!ar.ReadString(type.name) || !ar.ReadString(type.family))
        return false;
    QString texts[4];
    for (int k = 0; k < 3; ++k)
        if (!ar.ReadString(texts[k]))
            return false;
    ar.ReadString(texts[3]); // a file that ends here reads it as empty
    parseKinds(type, texts);
    type.params = e.params;
    return true;
}

void writeRecord(CQrzTextArchive &ar, const CQrzElemInfo &e, const CQrzElemInfo &type, const bool kinds[4])
{
    Genera::Riga(ar, QStringLiteral("1"));
    Genera::Riga(ar, QString::number(e.id));
    Genera::Riga(ar, e.elemNumber);
    Genera::Riga(ar, e.name);
    Genera::Riga(ar, e.family);
    if (!e.WriteRevitCatInfos(ar))
        throw VException(QStringLiteral("Scrittura non riuscita / Write failed"));
    Genera::Riga(ar, e.levelId);
    Genera::Riga(ar, e.creationPhaseId);
    Genera::Riga(ar, e.demolitionPhaseId);
    for (const auto &p : e.params) {
        Genera::Riga(ar, QStringLiteral("1"));
        Genera::Riga(ar, p.name);
        Genera::Riga(ar, QrzText::FormatF(p.value));
    }
    Genera::Riga(ar, QStringLiteral("0"));
    for (int k = 0; k < 4; ++k)
        Genera::Riga(ar, QString());
    Genera::Riga(ar, e.typeKey);
    Genera::Riga(ar, QString::number(type.id));
    Genera::Riga(ar, type.name);
    Genera::Riga(ar, type.family);
    for (int k = 0; k < 4; ++k)
        Genera::Riga(ar, kinds[k] ? kindText(type, k) : QString());
}

} // namespace

CImportExportQS::CImportExportQS(CLumoServerApp *app, QString path, int esporta)
    : m_pApp(app), m_strPath(std::move(path)), m_bExport(esporta != 0)
{
}

void CImportExportQS::AddFileType(VArchiviImportExport &dialog)
{
    dialog.AddType(1, QStringLiteral("Lumolink QuickSet (*.lqs)"), QStringLiteral("*.lqs"), QStringLiteral(".lqs"));
}

QString CImportExportQS::GetTargetPath() const
{
    return m_bExport ? QString() : m_strPath;
}

int CImportExportQS::LoadInfos()
{
    m_elementi.clear();
    m_tipi.clear();
    m_livelli.infos.clear();
    m_fasi.infos.clear();
    const QString path = m_bExport ? m_strPath : m_strQuickSet;
    if (path.isEmpty())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcQuickSet).noquote() << QStringLiteral("%1: \"%2\" not read: %3").arg(MethodName(), path, file.errorString());
        VPrompt::Current().MessageBox(file.errorString(), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    // A file of another kind, or one that ends halfway or holds lines our
    // writers never write, is refused whole: a part of it shown or written
    // on would lose the rest without a word.
    int refusal = 0;
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        if (!m_bExport) {
            QString header, version;
            if (!(ar.ReadString(header) && header == Header() && ar.ReadString(version) && QrzText::ToInt(version) == kVersion))
                refusal = QuickSetTesti::FileEstraneo;
        }
        if (!refusal) {
            refusal = QuickSetTesti::FileDanneggiato;
            if (m_livelli.Read(ar) && m_fasi.Read(ar)) {
                QString marker;
                bool whole = true;
                while (whole && ar.ReadString(marker) && QrzText::IsEntryMark(marker)) {
                    CQrzElemInfo e;
                    CQrzElemInfo type;
                    whole = readRecord(ar, e, type);
                    if (whole) {
                        m_tipi.insert(type.typeKey, type);
                        m_elementi.append(std::move(e));
                    }
                }
                // A quick set ends at its "0", as our writer ends it: lines
                // after it are a damage (or a second file run on), not a
                // part to leave out unsaid. The add-in's export input is
                // read as it comes.
                QString after;
                if (whole && marker == QLatin1String("0") && (m_bExport || !ar.ReadString(after)))
                    refusal = 0;
            }
        }
    } catch (const VException &) {
        refusal = QuickSetTesti::FileDanneggiato;
    }
    file.close();
    if (refusal) {
        m_elementi.clear();
        m_tipi.clear();
        m_livelli.infos.clear();
        m_fasi.infos.clear();
        qCWarning(lcQuickSet).noquote() << QStringLiteral("%1: \"%2\" refused: %3")
                                               .arg(MethodName(), path,
                                                    refusal == QuickSetTesti::FileEstraneo ? QStringLiteral("not a quick set")
                                                                                           : QStringLiteral("damaged or cut short"));
        VPrompt::Current().MessageBox(QuickSetTesti::Testo(refusal).arg(QDir::toNativeSeparators(path)),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    if (!m_elementi.isEmpty() && m_pApp)
        CQrzElemInfoLoadExtraInfo(m_pApp, &m_elementi, &m_tipi, nullptr).Load(nullptr, nullptr, false);
    return 1;
}

int CImportExportQS::Save(const QString &target, const QList<Riga> &righe)
{
    if (target.isEmpty())
        return 0;
    QString error;
    const bool written = CQrzTextArchive::SaveFile(
        target,
        [&](CQrzTextArchive &ar) {
            // Also without a chosen type the file is a quick set: the
            // import reads it as one that carries nothing.
            if (m_bExport) {
                Genera::Riga(ar, Header());
                Genera::Riga(ar, QString::number(kVersion));
                if (!m_livelli.Write(ar) || !m_fasi.Write(ar))
                    return false;
            }
            for (const Riga &r : righe) {
                if (r.elemento < 0 || r.elemento >= m_elementi.size())
                    continue;
                const CQrzElemInfo &e = m_elementi.at(r.elemento);
                const CQrzElemInfo type = m_tipi.value(e.typeKey);
                if (m_bExport) {
                    writeRecord(ar, e, type, r.kinds);
                } else {
                    Genera::Riga(ar, QStringLiteral("1"));
                    Genera::Riga(ar, QString::number(type.id));
                    Genera::Riga(ar, type.typeKey);
                    Genera::Riga(ar, type.name);
                    Genera::Riga(ar, type.family);
                    QString joined;
                    for (int k = 0; k < kKinds; ++k)
                        if (r.kinds[k])
                            joined += kindText(type, k);
                    Genera::Riga(ar, joined);
                }
            }
            Genera::Riga(ar, QStringLiteral("0"));
            return true;
        },
        &error);
    if (!written) {
        qCWarning(lcQuickSet).noquote() << QStringLiteral("%1: \"%2\" not written: %3").arg(MethodName(), target, error);
        VPrompt::Current().MessageBox(error, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    qCInfo(lcQuickSet).noquote() << QStringLiteral("%1: \"%2\" written (%3 types)").arg(MethodName(), target).arg(righe.size());
    m_nResult = 1;
    return 1;
}
