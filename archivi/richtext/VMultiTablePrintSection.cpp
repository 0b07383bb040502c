/*
 * Gathers rows from several tables into one print section, numbering them in sequence, and
 * attaches shared heads and feet to them. The caller sets the head and foot pointers;
 * SetHeadFootData then fills them from the print process.
 */
#include "VMultiTablePrintSection.h"

#include "VArchiviPrintProcess.h"

#include "VPHeadFootDataRtf.h"
#include "VPRow.h"

VMultiTablePrintSection::VMultiTablePrintSection() : VPSection(0, QString()) {}

VMultiTablePrintSection::~VMultiTablePrintSection()
{
    // Deletes the rows but not the heads and feet, so a row must be added once and not deleted
    // elsewhere.
    qDeleteAll(m_rows);
}

QString VMultiTablePrintSection::GetType() const
{
    return QStringLiteral("Sezione multitabella");
}

void VMultiTablePrintSection::RowAdd(VPRow *row, const QString &name)
{
    VPSection::RowAdd(row, m_lNextRow, name);
    m_rows.append(row);
    ++m_lNextRow;
}

void VMultiTablePrintSection::AddHead(VPRow *row)
{
    if (!m_pHead)
        return;
    row->HeadFoot().AddLine(1);
    row->HeadFoot().HeadAdd(m_pHead);
}

void VMultiTablePrintSection::AddFoot(VPRow *row)
{
    if (m_pFoot) {
        row->HeadFoot().AddLine(1);
        row->HeadFoot().FootAdd(m_pFoot);
    }
    // The fill comes before the rule and the foot so that both land at the bottom of the page.
    if (m_pPageFoot) {
        row->HeadFoot().AddFillPage(1);
        row->HeadFoot().AddLine(1);
        row->HeadFoot().FootAdd(m_pPageFoot);
    }
}

void VMultiTablePrintSection::SetHeadFootData(VPRow *, VArchiviPrintProcess *process)
{
    const std::pair<VPHeadFootDataRtf *, const VArchiviPrintProcess::PartInfo> parts[] = {
        {m_pHead, process->GetHeadInfo()}, {m_pFoot, process->GetFootInfo()}, {m_pPageFoot, process->GetPageFootInfo()}};
    for (const auto &[data, info] : parts) {
        if (!data)
            continue;
        // The document is dereferenced just when present, and SetData receives a local copy of it.
        if (info.present) {
            VEditorDocument copy(*info.document);
            data->SetData(copy, 1);
        } else {
            data->ResetData();
        }
    }
}
