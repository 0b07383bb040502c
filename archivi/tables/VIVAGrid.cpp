/*
 * Shows the VAT rates in an editable grid that listens to VIVA::s_Sink for as long as it exists.
 */
#include "VIVAGrid.h"
#include "VArchiviResource.h"
#include "VIVA.h"

VIVAGrid::VIVAGrid(VIVATable &table)
    : m_table(table), m_codice(table.m_Codice), m_descrizione(&table.m_Descrizione, &table.m_DescrizioneView),
      m_aliquota(table.m_Aliquota)
{
    ColDbAdd(colCodice, &m_codice, VArchiviLoadString(15427), 120, VGridColumn::flagAutoSize);
    ColDbAdd(colDescrizione, &m_descrizione, VArchiviLoadString(15428), 160, 0);
    ColDbAdd(colAliquota, &m_aliquota, QStringLiteral("%"), 80, 0);
    SetClipboardName(QStringLiteral("VIVASession"));
    SetLayoutName(QStringLiteral("VIVAGrid"));
    // Comes after the columns are added and the layout name is set, as the saved layout is found
    // by that name and applies to those columns.
    LayoutLoad();
    SetChangeServer(&VIVA::s_Sink);
}

VIVAGrid::~VIVAGrid()
{
    // The change server is static and outlives the grid, so the grid detaches itself here.
    SetChangeServer(nullptr);
}

void VIVAGrid::Load()
{
    SetRecordset(&m_table, 0x40F);
}
