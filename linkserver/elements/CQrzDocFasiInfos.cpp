/*
 * Reads and writes the phase list as two lines per entry, id then name, and finds the name of an
 * element's phase by its id.
 */
#include "CQrzDocFasiInfos.h"
#include "CQrzElemInfo.h"
#include "QrzBlock_p.h"

int CQrzDocFasiInfos::Read(CQrzTextArchive &ar)
{
    return QrzBlock::ReadList(ar, "una fase / a phase", [&] {
        CQrzDocFaseInfo e;
        if (!ar.ReadString(e.id) || !ar.ReadString(e.name))
            return false;
        // Reached only when both lines were read, so a phase cut short adds nothing.
        infos.append(e);
        return true;
    });
}

int CQrzDocFasiInfos::Write(CQrzTextArchive &ar) const
{
    return QrzBlock::WriteList(ar, infos, [&](const CQrzDocFaseInfo &e) {
        QrzBlock::WriteLine(ar, e.id);
        QrzBlock::WriteLine(ar, e.name);
    });
}

QString CQrzDocFasiInfos::GetFaseName(const CQrzElemInfo &elem, bool creation) const
{
    const QString &id = creation ? elem.creationPhaseId : elem.demolitionPhaseId;
    // The first entry with the id wins.
    for (const CQrzDocFaseInfo &e : infos)
        if (e.id == id)
            return e.name;
    return {};
}
