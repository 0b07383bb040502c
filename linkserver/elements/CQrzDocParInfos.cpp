#include "CQrzDocParInfos.h"
#include "QrzBlock_p.h"
#include "QrzText_p.h"

int CQrzDocParInfos::Read(CQrzTextArchive &ar)
{
    return QrzBlock::ReadList(ar, "un parametro di progetto / a project parameter", [&] {
        CQrzDocParInfo e;
        QString line;
        if (!ar.ReadString(line) || !ar.ReadString(e.name))
            return false;
        e.id = QrzText::ToInt(line);
        // Values come as pairs "2", text; any other line ends them and is
        // consumed, so is the end of the file.
        while (ar.ReadString(line) && line == u"2") {
            CQrzDocParInfo::CQrzDocParInfoValore v;
            if (!ar.ReadString(v.text))
                return false;
            e.values.append(v);
        }
        infos.append(e);
        return true;
    });
}
