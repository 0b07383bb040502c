/*
 * Appends worksets read as three lines each: key, second text, name. An entry cut short is not
 * added.
 */
#include "CQrzDocWorksetsInfos.h"
#include "QrzBlock_p.h"

int CQrzDocWorksetsInfos::Read(CQrzTextArchive &ar)
{
    return QrzBlock::ReadList(ar, "un workset / a workset", [&] {
        CQrzDocWorksetInfo e;
        if (!ar.ReadString(e.key) || !ar.ReadString(e.second) || !ar.ReadString(e.name))
            return false;
        infos.append(e);
        return true;
    });
}
