/*
 * Reads and writes the level list as four lines per entry, in the same order both ways: id, name
 * and two numbers. It also finds the name of an element's level by its id.
 */
#include "CQrzDocLivInfos.h"
#include "CQrzElemInfo.h"
#include "QrzBlock_p.h"
#include "QrzText_p.h"

int CQrzDocLivInfos::Read(CQrzTextArchive &ar)
{
    return QrzBlock::ReadList(ar, "un livello / a level", [&] {
        CQrzDocLivInfo e;
        QString n1;
        QString n2;
        // The numbers are read as text first, so a level missing one of its four lines is not
        // appended.
        if (!ar.ReadString(e.id) || !ar.ReadString(e.name) || !ar.ReadString(n1) || !ar.ReadString(n2))
            return false;
        e.number1 = QrzText::ToDouble(n1);
        e.number2 = QrzText::ToDouble(n2);
        infos.append(e);
        return true;
    });
}

int CQrzDocLivInfos::Write(CQrzTextArchive &ar) const
{
    return QrzBlock::WriteList(ar, infos, [&](const CQrzDocLivInfo &e) {
        QrzBlock::WriteLine(ar, e.id);
        QrzBlock::WriteLine(ar, e.name);
        QrzBlock::WriteLine(ar, QrzText::FormatF(e.number1));
        QrzBlock::WriteLine(ar, QrzText::FormatF(e.number2));
    });
}

QString CQrzDocLivInfos::GetLivelloName(const CQrzElemInfo &elem) const
{
    // With a repeated id, the first entry gives the name.
    for (const CQrzDocLivInfo &e : infos)
        if (e.id == elem.levelId)
            return e.name;
    return {};
}
