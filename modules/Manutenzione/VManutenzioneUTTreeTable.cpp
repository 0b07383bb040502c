/*
 * Maps the tree nodes of a plan to columns and items. While rows load, OnItemGetData copies the
 * kind into the item and indexes the internal code, which FindByCodiceInterno later searches.
 */
#include "VManutenzioneUTTreeTable.h"

#include "VdbDatabase.h"

VManutenzioneUTTreeTable::VManutenzioneUTTreeTable(VdbDatabase *database)
    : VModuleCodedTree<VManutenzioneUTTreeTableItem>(database)
{
    AddColumnId(m_IdUTTree, "IdUTTree");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Tipologia, "Tipologia");
    AddColumn(m_Titolo, "Titolo");
    AddColumn(m_Dotazione, "Dotazione");
    AddColumn(m_CodeInternal, "CodeInternal");
    AddColumn(m_CodeOrigin, "CodeOrigin");
    SetOpenTable(QStringLiteral("ManutUTTree"));
}

void VManutenzioneUTTreeTable::OnItemGetData(Item_t *item)
{
    // With the kind in the item, code that walks the tree can read it without moving the current
    // row.
    item->tipologia = m_Tipologia.GetValue();
    IndexCode(m_CodeInternal.GetValue(), m_IdUTTree.GetValue());
}

VdbBookmark VManutenzioneUTTreeTable::FindByCodiceInterno(const QUuid &code) const
{
    const long id = FindIdByCode(code);
    return id ? GetBookmark(id) : VdbBookmark();
}

int VManutenzioneUTTreeTable::HasUTTreeRevitData(long id) const
{
    long found = 0;
    // One reference is enough; found stays 0 when the node has none.
    GetDatabase()->Lookup(found, QStringLiteral("[Id]"), QStringLiteral("[ManutUTTreeRvtRif]"), QStringLiteral("[IdUTTree]=?"), {id});
    return found != 0;
}
