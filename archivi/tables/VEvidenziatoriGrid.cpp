/*
 * Binds five columns of the highlighter table to grid columns that edit them in place; the grid
 * keeps references to the table, which must therefore outlive it.
 */
#include "VEvidenziatoriGrid.h"
#include "VArchiviResource.h"

VEvidenziatoriGrid::VEvidenziatoriGrid(VEvidenziatoriTable &table)
    : m_color(table.m_Color), m_table(table), m_nome(table.m_Nome), m_visible(table.m_Visible), m_lock(table.m_Lock),
      m_print(table.m_Print)
{
    ColDbAdd(colColor, &m_color, VArchiviLoadString(15607), 90, 0);
    ColDbAdd(colNome, &m_nome, VArchiviLoadString(15608), 140, VGridColumn::flagAutoSize);
    ColDbAdd(colVisible, &m_visible, VArchiviLoadString(15609), 60, 0);
    ColDbAdd(colLock, &m_lock, VArchiviLoadString(15610), 60, 0);
    ColDbAdd(colPrint, &m_print, VArchiviLoadString(15611), 60, 0);
    SetClipboardName(QStringLiteral("Evidenziatori"));
}

VEvidenziatoriGrid::~VEvidenziatoriGrid() = default;

void VEvidenziatoriGrid::Load()
{
    SetRecordset(&m_table, 0x40F);
}

void VEvidenziatoriGrid::SetColor(int row, quint32 rgb)
{
    // The column holds red in the low byte, so 0xFF0000 has to be turned into 0x0000FF before it
    // is set.
    m_color.SetValue(row, VEvidenziatoriColorColumn::FromRgb(rgb));
}
