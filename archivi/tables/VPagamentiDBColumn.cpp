/*
 * Fills a grid cell's choice list with the payment terms of a database. OnLoad passes the grid's
 * database to an overload that opens a short-lived table, and the table overload rebuilds the list
 * from it. The constructor registers the column with VPagamenti::s_Sink.
 */
#include "VPagamentiDBColumn.h"
#include "VPagamenti.h"
#include "VPagamentiTable.h"

#include "VException.h"
#include "VdbDatabase.h"

VPagamentiDBColumn::VPagamentiDBColumn(VdbLongColumn &column) : VGridDbReferenceColumn3(column)
{
    VPagamenti::s_Sink.SinkAddClient(this);
}

VPagamentiDBColumn::~VPagamentiDBColumn() = default;

void VPagamentiDBColumn::LoadPagamenti()
{
    LoadEvent(0);
}

void VPagamentiDBColumn::LoadPagamenti(VPagamentiTable &table)
{
    Reset();
    for (auto *item = table.GetFirst(); item; item = item->GetNext()) {
        // MoveItem comes first: the three columns are read from the record it moves to.
        table.MoveItem(item);
        Add(table.m_Id.GetValue(), table.m_Nome.GetValue(), table.m_DescrizioneView.GetValue());
    }
}

void VPagamentiDBColumn::LoadPagamenti(VdbDatabase *database)
{
    if (!database || !database->IsOpen())
        return;
    try {
        VPagamentiTable table(database);
        table.Open();
        LoadPagamenti(table);
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VPagamentiDBColumn::OnLoad(VdbDatabase *database, long)
{
    LoadPagamenti(database);
}
