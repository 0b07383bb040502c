/*
 * Supplies the neutral defaults of a report level: no text, nothing printed, no page break and no
 * options. A derived group overrides what it needs, and the report's walk can call the rest
 * without effect.
 */
#include "VdbRecordsetReportGroup.h"

#include "VArchive.h"

VdbRecordsetReportGroup::KeyBase::~KeyBase() = default;

void VdbRecordsetReportGroup::KeyBase::ReMap(const VdbTableMaps &) {}

VdbRecordsetReportGroup::Option::~Option() = default;

void VdbRecordsetReportGroup::Option::Serialize(VArchive &) {}

VdbRecordsetReportGroup::VdbRecordsetReportGroup() = default;
VdbRecordsetReportGroup::~VdbRecordsetReportGroup() = default;

QString VdbRecordsetReportGroup::GetCode(const VdbRecordsetReportNode *)
{
    return QString();
}

void VdbRecordsetReportGroup::GetText(const VdbRecordsetReportNode *, QString *, VByteBuffer *, int,
                                      const QStringList *)
{
}

QString VdbRecordsetReportGroup::GetIndexPrintName() const
{
    return QString();
}

void VdbRecordsetReportGroup::Print(const VdbRecordsetReportNode *, VEditorDocument &) {}

bool VdbRecordsetReportGroup::Print(const VdbRecordsetReportNode *, int)
{
    return false;
}

bool VdbRecordsetReportGroup::PrintHead(const VdbRecordsetReportNode *, int)
{
    return false;
}

bool VdbRecordsetReportGroup::IsPrintNewPage(const VdbRecordsetReportNode *, int)
{
    return false;
}

void VdbRecordsetReportGroup::SetCanPrintOption(bool can)
{
    // A group without an option record ignores the call, as the base GetOption returns null.
    if (Option *o = GetOption()) {
        o->m_bCanOption = can;
        o->m_bCanSummary = can;
    }
}

void VdbRecordsetReportGroup::SetCanPrintOptionSummary(bool can)
{
    SetCanPrintOption(can);
}

VdbRecordsetReportGroup::Option *VdbRecordsetReportGroup::GetOption()
{
    return nullptr;
}

int VdbRecordsetReportGroup::OnGetNodeLevelOrder(long id1, long id2)
{
    // Compares instead of subtracting, since a difference of two longs can overflow. The report
    // tests for a negative result, so 3 against 8 gives -1 and 3 comes first.
    return id1 < id2 ? -1 : id1 > id2 ? 1 : 0;
}
