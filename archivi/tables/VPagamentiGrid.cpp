#include "VPagamentiGrid.h"
#include "VArchiviResource.h"
#include "VPagamenti.h"

VPagamentiGrid::VPagamentiGrid(VPagamentiTable &table)
    : m_table(table), m_nome(table.m_Nome), m_descrizione(&table.m_Descrizione, &table.m_DescrizioneView)
{
    ColDbAdd(colNome, &m_nome, VArchiviLoadString(15438), 180, VGridColumn::flagAutoSize);
    ColDbAdd(colDescrizione, &m_descrizione, VArchiviLoadString(15439), 160, 0);
    SetLayoutName(QStringLiteral("VPagamentiGrid"));
    LayoutLoad();
    SetChangeServer(&VPagamenti::s_Sink);
}

VPagamentiGrid::~VPagamentiGrid()
{
    SetChangeServer(nullptr);
}

void VPagamentiGrid::Load()
{
    SetRecordset(&m_table, 0x40F);
}
