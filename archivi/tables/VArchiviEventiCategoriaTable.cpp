/*
 * Maps the category table's three columns and adds its own ordering, deletion and file row format.
 * A file row is the name alone, so OnExport and OnImport must keep the same fields in the same
 * order.
 */
#include "VArchiviEventiCategoriaTable.h"

#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VException.h"

VArchiviEventiCategoriaTable::VArchiviEventiCategoriaTable(VdbDatabase *database)
    : VdbListRecordset<VArchiviEventiCategoriaItem_t>(database)
{
    SetOpenTable(QStringLiteral("EventiCategoria"), 1);
    AddColumnId(m_Id, "Id");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Nome, "Nome");
}

void VArchiviEventiCategoriaTable::Open()
{
    if (IsOpen())
        Close();
    SetOpenOrder(QStringLiteral("[Nome]"));
    SetArchiveDefault(0);
    SetExtraData(int(sizeof(Item_t)));
    // Qualified, as a plain Open() would call this override again.
    VdbRecordset::Open();
}

int VArchiviEventiCategoriaTable::OnDelete(Item_t *item, VProgress *progress)
{
    // Read before the base deletes the row, so the update below does not depend on item
    // afterwards.
    const long id = item->GetId();
    const int result = VdbListRecordset<VArchiviEventiCategoriaItem_t>::OnDelete(item, progress);
    VdbDatabase *db = GetDatabase();
    // A database without the job diary has no references to clear.
    if (!result || !db || !db->TableExists(QStringLiteral("LavoroAgenda")))
        return result;
    try {
        db->Execute(QStringLiteral("UPDATE [LavoroAgenda] SET [Categoria]=NULL WHERE [Categoria]=?"), {id});
    } catch (const VException &e) {
        // The deletion has already succeeded, so a failure here is reported and the deletion's
        // result stands.
        e.ReportError();
    }
    return result;
}

void VArchiviEventiCategoriaTable::OnExport(VArchive &ar, Item_t *, void *)
{
    ar << m_Nome;
}

void VArchiviEventiCategoriaTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    ar >> m_Nome;
    Update();
}
