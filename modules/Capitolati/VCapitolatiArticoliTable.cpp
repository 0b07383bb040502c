/*
 * Binds the CapitolatiArticoli columns to the members of a coded tree. As an item takes its data
 * from a row, its element type is copied and its internal code indexed, and the look-up by code
 * relies on that index. The text methods read the current row, so the caller positions the table
 * first.
 */
#include "VCapitolatiArticoliTable.h"

#include "VdbDatabase.h"

VCapitolatiArticoliTable::VCapitolatiArticoliTable(VdbDatabase *database)
    : VModuleCodedTree<VCapitolatiArticoliItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_IdTipoElem, "IdTipoElem");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Titolo, "Titolo");
    AddColumn(m_CodiceStampa, "CodiceStampa");
    AddColumn(m_Text, "Text");
    AddColumn(m_Description, "Description");
    AddColumn(m_CodeInternal, "CodeInternal");
    AddColumn(m_CodeOrigin, "CodeOrigin");
    SetOpenTable(QStringLiteral("CapitolatiArticoli"));
}

void VCapitolatiArticoliTable::OnItemGetData(Item_t *item)
{
    item->idTipoElem = m_IdTipoElem.GetValue();
    IndexCode(m_CodeInternal.GetValue(), m_Id.GetValue());
}

VCapitolatiArticoliTable::Item_t *VCapitolatiArticoliTable::FindItemByCodeInternal(const QUuid &code) const
{
    return Get(FindIdByCode(code));
}

int VCapitolatiArticoliTable::HasArticoloRevitData(long id) const
{
    // Asks the database directly, so no reference table has to be open. The test relies on 0 never
    // being the Id of a reference row.
    long found = 0;
    GetDatabase()->Lookup(found, QStringLiteral("[Id]"), QStringLiteral("[CapitolatiArtsRevitRif]"), QStringLiteral("[IdArticolo]=?"), {id});
    return found != 0;
}

void VCapitolatiArticoliTable::GetText()
{
    LoadColumn(m_Text);
}

void VCapitolatiArticoliTable::GetDescription()
{
    LoadColumn(m_Description);
}

QString VCapitolatiArticoliTable::GetItemText() const
{
    const QString code = m_Codice.GetValue();
    const QString title = m_Titolo.GetValue();
    // Code "A.1" and title "Scavi" give "A.1 Scavi"; when either is empty the other stands alone,
    // without a stray space.
    if (code.isEmpty())
        return title;
    return title.isEmpty() ? code : code + QLatin1Char(' ') + title;
}

QString VCapitolatiArticoliTable::GetItemCodStampaDesc() const
{
    const QString code = m_CodiceStampa.GetValue();
    const QString title = m_Titolo.GetValue();
    // Print code "01" and title "Scavi" give "01 - Scavi".
    if (code.isEmpty())
        return title;
    return title.isEmpty() ? code : code + QStringLiteral(" - ") + title;
}
