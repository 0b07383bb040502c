/*
 * Carries a recordset report's group breaks to a printer: page breaks pass straight on, and after
 * a group line each registered row with data in some column is printed.
 */
#include "VArchiviPrintReport.h"

#include "VPColumn.h"
#include "VPRow.h"
#include "VPrinter.h"

VArchiviPrintReport::VArchiviPrintReport(VPrinter &printer) : m_printer(printer) {}

void VArchiviPrintReport::OnPagePrint()
{
    m_printer.PagePrint();
}

void VArchiviPrintReport::OnPrintNotify(const VdbRecordsetReportNode *, int, int stage)
{
    if (stage != StageAfter)
        return;
    for (VPRow *row : std::as_const(m_lineRows)) {
        bool any = false;
        for (int i = 0; i < row->GetColumnCount() && !any; ++i)
            any = row->GetColumn(i)->HasData();
        if (!any)
            continue;
        // The owner's row is put back, since RowUse changes the printer's current one.
        VPRow *previous = m_printer.GetRowUse();
        m_printer.RowUse(row, 0);
        m_printer.RowPrint();
        if (previous)
            m_printer.RowUse(previous, 0);
    }
}
