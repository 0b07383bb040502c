/*
 * Maps the measurement rows to table Misure, caches each row's flags in its list item, and fills a
 * row's code and unit from the price list it refers to.
 */
#include "VMisureTable.h"
#include "VMisure.h"

#include "VElenco.h"

VMisureTable::VMisureTable(VMisure *misure, VdbDatabase *database)
    : VdbListRecordset<VMisureItem>(database), m_pMisure(misure)
{
    AddColumnId(m_Id, "Id");
    // The owning measurement archive is IdComputo; IdArchivio below is the price list of the
    // article, as CopyRiferimenti uses it.
    AddColumnIdArchive(m_IdComputo, "IdComputo");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdArticolo, "IdArticolo");
    AddColumn(m_IdPrezzario, "IdPrezzario");
    AddColumn(m_Tipo, "Tipo");
    AddColumn(m_Flags, "Flags");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_UnitaMisura, "UnitaMisura");
    AddColumn(m_FormatoQuantita, "FormatoQuantita");
    AddColumn(m_FormatoPrezzo, "FormatoPrezzo");
    AddColumn(m_Prezzo, "Prezzo");
    AddColumn(m_Quantita, "Quantita");
    AddColumn(m_Importo, "Importo");
    SetOpenTable(QStringLiteral("Misure"));
}

void VMisureTable::OnItemGetData(Item_t *item)
{
    item->flags = m_Flags.GetValue();
}

// Works on the current row. Without an owner, a price list or the article, it returns before Edit,
// so the row stays as it was and no edit is left open.
void VMisureTable::CopyRiferimenti()
{
    VElenco *elenco = m_pMisure ? m_pMisure->GetElenco(m_IdArchivio.GetValue()) : nullptr;
    QString codice;
    QString unita;
    if (!elenco || !elenco->LoadArticoloData(m_IdArticolo.GetValue(), &codice, nullptr, nullptr, &unita))
        return;
    Edit();
    m_Codice.SetValue(codice);
    m_UnitaMisura.SetValue(unita);
    Update();
}
