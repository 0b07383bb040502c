/*
 * The constructor ties each member to its database column and gives some of them a role, such as
 * id, parent or order, which the tree is built on. Reading a description takes two steps: move to
 * the row, then call GetText.
 */
#include "VElencoTable.h"

#include "VEditorRtfToText.h"

VElencoTable::VElencoTable(VdbDatabase *database)
    : VdbTreeRecordset<VElencoItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Numero, "Numero");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Sigla, "Sigla");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_UnitaMisura, "UnitaMisura");
    AddColumn(m_IdCapitolo, "IdCapitolo");
    AddColumn(m_IdCapitoloStandard, "IdCapitoloStandard");
    AddColumn(m_CodeInternal, "CodeInternal");
    SetOpenTable(QStringLiteral("Elenco"));
}

// Reads the buffered value, leaving the current row alone; empty for a null item or when no value
// is had.
QString VElencoTable::GetCode(const Item_t *item) const
{
    QVariant v;
    if (item && GetFieldBufferedValue(item->GetBookmark(), SetFieldBuffered(m_Codice), v))
        return v.toString();
    return {};
}

void VElencoTable::GetText()
{
    LoadColumn(m_Descrizione);
}

QString VElencoTable::AnalizeDescrizione(const QByteArray &descrizione)
{
    return VEditorRtfToText(descrizione, -1, 1);
}
