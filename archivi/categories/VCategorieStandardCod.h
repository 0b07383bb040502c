#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardCodRowData.h"

#include <QList>

class VCategorieStandardTable;
class VProgress;

// The renumbering of the category codes of a subdivision: one pattern per
// tree level; every category of an enabled level gets the code that its
// place among its siblings yields, parents before children. The dialog
// that edits the levels sits on top of this class.
class DEDEZOV_EXPORT VCategorieStandardCod {
public:
    // The table of a category view, open on one subdivision (not owned).
    explicit VCategorieStandardCod(VCategorieStandardTable *recordset);

    // One level row per tree level of the table, level 1 enabled.
    void Init();
    QList<VCategorieStandardCodRowData> &Rows() { return m_rows; }
    // 0 all categories, 1 only the selected ones.
    void SetSelectedOnly(int selectedOnly) { m_nSelectedOnly = selectedOnly; }
    int GetSelectedOnly() const { return m_nSelectedOnly; }

    // Renumbers in one transaction. selected: the categories chosen in the
    // view (used with the selected-only choice). Returns 1 when done (also
    // when the user stopped: the codes written so far stay); 0 after a
    // failure, which is reported and leaves every code as it was.
    int Renumber(const QList<long> &selected, VProgress *progress);

private:
    VCategorieStandardTable *m_pRecordset;
    QList<VCategorieStandardCodRowData> m_rows;
    int m_nSelectedOnly = 0;
};
