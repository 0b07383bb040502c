/*
 * Binds the name and description columns of a payment terms table to a grid, which is attached to
 * the terms' sink from construction to destruction.
 */
#include "VPagamentiGrid.h"
#include "VArchiviResource.h"
#include "VPagamenti.h"

VPagamentiGrid::VPagamentiGrid(VPagamentiTable &table)
    : m_table(table), m_nome(table.m_Nome), m_descrizione(&table.m_Descrizione, &table.m_DescrizioneView)
{
    // The descriptions are the long texts: they take the room the names leave.
    ColDbAdd(colNome, &m_nome, VArchiviLoadString(15438), 180, 0);
    ColDbAdd(colDescrizione, &m_descrizione, VArchiviLoadString(15439), 160, VGridColumn::flagAutoSize);
    SetClipboardName(QStringLiteral("VPagamentiSession"));
    SetLayoutName(QStringLiteral("VPagamentiGrid"));
    // Comes after the columns and the layout name, which the stored layout refers to.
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
