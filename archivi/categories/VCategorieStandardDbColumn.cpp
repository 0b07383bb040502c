/*
 * Fills a grid cell's choices with the categories of one subdivision and refills them when
 * categories or their pertinence change. The loads form a chain: the archive one keeps the
 * archive's id and passes on its database, the database one opens a table for the subdivision, and
 * the table one adds the choices. The kept id goes on limiting later loads, including those a
 * notice starts.
 */
#include "VCategorieStandardDbColumn.h"
#include "VCategorieStandardTable.h"

#include "VArchivi.h"
#include "VException.h"
#include "VGridDbBase.h"
#include "VdbDatabase.h"

VCategorieStandardDbColumn::VCategorieStandardDbColumn(VdbLongColumn &column) : VGridDbReferenceColumn3(column)
{
    VCategorieStandardTable::s_Sink.SinkAddClient(this);
    VCategorieStandardTable::s_SinkPertinenza.SinkAddClient(this);
}

VCategorieStandardDbColumn::~VCategorieStandardDbColumn() = default;

void VCategorieStandardDbColumn::SetDbColumn(VdbLongColumn *column, unsigned char n)
{
    Bind(column);
    // Read only when a load opens its own table; a table handed in keeps the subdivision it was
    // opened on.
    m_nSuddivisione = n;
}

void VCategorieStandardDbColumn::LoadCategorie()
{
    LoadEvent(0);
}

void VCategorieStandardDbColumn::LoadCategorie(VCategorieStandardTable *table)
{
    // Reset comes before the null check, so a null table still resets the choices.
    Reset();
    if (!table)
        return;
    try {
        if (m_idArchivio)
            table->SelectPertinenza(m_idArchivio);
        for (VdbBookmark bm = table->GetFirst(); !bm.IsNull(); bm = table->GetNextInOrder(bm)) {
            // Without an archive no selection was made on the table, so IsSelected is asked only
            // when there is one.
            if (m_idArchivio && !table->IsSelected(bm))
                continue;
            // The columns give the values of the current row, so the table has to move there
            // first; id and level are read by bookmark. A table passed in by a caller is therefore
            // left on another row.
            table->MoveBookmark(bm);
            Add(table->GetId(bm), table->m_Codice.GetValue(), table->m_ViewText.GetValue(), table->GetLevel(bm));
        }
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VCategorieStandardDbColumn::LoadCategorie(VdbDatabase *database)
{
    // Returns before the table load can call Reset, so the present choices stay.
    if (!database || !database->IsOpen())
        return;
    try {
        VCategorieStandardTable table(database);
        table.Open(m_nSuddivisione);
        LoadCategorie(&table);
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VCategorieStandardDbColumn::LoadCategorie(VArchivi *archive)
{
    // A null archive sets the id to 0, which lifts the limit for later loads, but loads nothing
    // now because it brings no database.
    m_idArchivio = archive ? archive->GetId() : 0;
    LoadCategorie(archive ? archive->GetDatabase() : nullptr);
}

void VCategorieStandardDbColumn::OnLoad(VdbDatabase *database, long table)
{
    if (table)
        LoadCategorie(reinterpret_cast<VCategorieStandardTable *>(table));
    else
        LoadCategorie(database);
}

void VCategorieStandardDbColumn::Reload()
{
    LoadCategorie();
    if (m_pGrid)
        m_pGrid->RowReload(false);
}

void VCategorieStandardDbColumn::OnSinkUpdate(VSinkServer *server, const VSinkHint &hint)
{
    if (server != &VCategorieStandardTable::s_SinkPertinenza && server != &VCategorieStandardTable::s_Sink) {
        VGridDbReferenceColumn3::OnSinkUpdate(server, hint);
        return;
    }
    // A category about to go stays a choice until its removal has ended.
    if (server == &VCategorieStandardTable::s_Sink && hint.IsItemEvent() && hint.Event == VSinkServer::ItemRemove)
        return;
    Reload();
}
