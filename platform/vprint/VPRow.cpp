/*
 * Ties columns to their row and reaches the print through the section, giving null while the row
 * has no section.
 */
#include "VPRow.h"

#include "VPColumn.h"
#include "VPSection.h"

VPRow::VPRow() = default;
VPRow::~VPRow() = default;

VPColumn *VPRow::ColumnAdd(VPColumn *column)
{
    column->m_pRow = this;
    m_columns.emplace_back(column);
    return column;
}

VPPrint *VPRow::GetPrint() const
{
    return m_pSection ? m_pSection->GetPrint() : nullptr;
}
