#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetReport.h"

#include <QList>

class VPRow;
class VPrinter;

// A report of the database layer printed through a printer: a group's page
// break starts a page, and each group line that filled the columns of one
// of the line rows prints that row. The owner still gives the keys and
// prints the rows of the recordset.
class DEDEZOV_EXPORT VArchiviPrintReport : public VdbRecordsetReport {
public:
    explicit VArchiviPrintReport(VPrinter &printer);

    // A row whose columns the groups' lines fill (not owned).
    void AddLineRow(VPRow *row) { m_lineRows.append(row); }

    void OnPagePrint() override;
    void OnPrintNotify(const VdbRecordsetReportNode *node, int type, int stage) override;

protected:
    VPrinter &m_printer;

private:
    QList<VPRow *> m_lineRows;
};
