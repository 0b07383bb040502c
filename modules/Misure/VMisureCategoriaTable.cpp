/*
 * Binds the columns of MisureCategorie to a tree recordset limited to one category. The category
 * number is both the open filter and the default of its column, so a new row falls into the tree
 * it was added to.
 */
#include "VMisureCategoriaTable.h"

#include "VEditorRtfToText.h"

VMisureCategoriaTable::VMisureCategoriaTable(VdbDatabase *database, int categoria)
    : VdbTreeRecordset<VMisureValoreItem>(database), m_nCategoria(categoria)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_Categoria, "Categoria");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    SetOpenTable(QStringLiteral("MisureCategorie"));
    SetOpenFilter(QStringLiteral("[Categoria]=?"), {categoria});
    m_Categoria.SetDefaultValue(categoria);
}

void VMisureCategoriaTable::OnItemGetData(Item_t *item)
{
    item->descrizione = m_DescrizioneView.GetValue();
}

void VMisureCategoriaTable::SetDescrizione()
{
    // Only a null column is filled: a plain text already set is kept.
    if (m_DescrizioneView.IsNull())
        m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 1));
}
