/*
 * Appends materials read as three lines each, and only when all three lines of an entry were read.
 */
#include "CQrzDocMaterialInfos.h"
#include "QrzBlock_p.h"

int CQrzDocMaterialInfos::Read(CQrzTextArchive &ar)
{
    return QrzBlock::ReadList(ar, "un materiale / a material", [&] {
        CQrzDocMaterialInfo e;
        if (!ar.ReadString(e.key) || !ar.ReadString(e.second) || !ar.ReadString(e.name))
            return false;
        infos.append(e);
        return true;
    });
}
