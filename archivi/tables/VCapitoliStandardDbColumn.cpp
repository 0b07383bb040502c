#include "VCapitoliStandardDbColumn.h"
#include "VCapitoliStandardTable.h"

#include "VException.h"
#include "VdbDatabase.h"

VCapitoliStandardDbColumn::VCapitoliStandardDbColumn(VdbLongColumn &column) : VGridDbReferenceColumn3(column)
{
    VCapitoliStandardTable::s_Sink.SinkAddClient(this);
}

VCapitoliStandardDbColumn::~VCapitoliStandardDbColumn() = default;

void VCapitoliStandardDbColumn::LoadCapitoli()
{
    LoadEvent(0);
}

void VCapitoliStandardDbColumn::LoadCapitoli(VCapitoliStandardTable &table)
{
    Reset();
    for (VdbBookmark bm = table.GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm)) {
        table.MoveBookmark(bm);
        if (m_nType && table.m_Tipo.GetValue() != m_nType)
            continue;
        Add(table.GetId(bm), table.m_Codice.GetValue(), table.m_ViewText.GetValue(), table.GetLevel(bm));
    }
}

void VCapitoliStandardDbColumn::LoadCapitoli(VdbDatabase *database)
{
    if (!database || !database->IsOpen())
        return;
    try {
        VCapitoliStandardTable table(database);
        table.Open(1);
        LoadCapitoli(table);
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VCapitoliStandardDbColumn::OnLoad(VdbDatabase *database, long)
{
    // The notices of the chapters carry no table: the database is read again.
    LoadCapitoli(database);
}
