/*
 * Shows the category table's names in one bound column; the table is held by reference and must
 * outlive the grid.
 */
#include "VArchiviEventiCategoriaGrid.h"
#include "VArchiviResource.h"

VArchiviEventiCategoriaGrid::VArchiviEventiCategoriaGrid(VArchiviEventiCategoriaTable &table)
    : m_table(table), m_nome(table.m_Nome)
{
    ColDbAdd(colNome, &m_nome, VArchiviLoadString(15075), 180, VGridColumn::flagAutoSize);
}

VArchiviEventiCategoriaGrid::~VArchiviEventiCategoriaGrid()
{
    // Done while m_nome still exists, as members are destroyed after this body.
    SetChangeServer(nullptr);
}

void VArchiviEventiCategoriaGrid::Load()
{
    SetRecordset(&m_table, 15);
}
