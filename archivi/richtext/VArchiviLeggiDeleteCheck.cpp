/*
 * Refuses to delete a substitution that the main table still uses and words the refusal. The
 * constructor registers the reference to look for, and GetDeleteMessage combines the path of the
 * refused row with a TAG that points to it.
 */
#include "VArchiviLeggiDeleteCheck.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VException.h"

namespace {
constexpr int kLdcMsgName = 15353;
} // namespace

// The side is held by reference, so it has to outlive this object.
VArchiviLeggiDeleteCheck::VArchiviLeggiDeleteCheck(const VArchiviTagSide_p &side) : m_side(side)
{
    AddDelete(side.defKey, side.table, nullptr, nullptr, nullptr, side.key);
}

QString VArchiviLeggiDeleteCheck::GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                                                   long) const
{
    const VResourceLanguage &res = VArchiviResource();
    QString path;
    const VdbBookmark saved = recordset.GetBookmark();
    // The path function works from the current row, so the recordset is moved to the refused row
    // and afterwards back to where it was.
    recordset.MoveBookmark(bm);
    path = VArchiviGetDefLeggeCodice(recordset);
    if (!saved.IsNull())
        recordset.MoveBookmark(saved);
    QString message = res.LoadString(kLdcMsgName).arg(path);
    if (entry.from.compare(QLatin1String(m_side.table), Qt::CaseInsensitive) != 0)
        return message;
    QString tag;
    // The TAG is only an extra detail: if the lookup throws, the message still appears, with the
    // TAG left empty.
    try {
        if (VdbDatabase *db = recordset.GetDatabase())
            db->Lookup(tag, QLatin1Char('[') + QLatin1String(m_side.tagColumn) + QLatin1Char(']'),
                       QLatin1Char('[') + QLatin1String(m_side.table) + QLatin1Char(']'),
                       QLatin1Char('[') + QLatin1String(m_side.defKey) + QStringLiteral("]=?"),
                       {qlonglong(recordset.GetId(bm))});
    } catch (const VException &) {
    }
    return message + QLatin1Char('\n') + res.LoadString(m_side.deleteDetail) + tag + QLatin1Char('"');
}
