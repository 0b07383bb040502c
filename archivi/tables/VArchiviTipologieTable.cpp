/*
 * Binds the columns of the types of archive and supplies the plain text of a description, which
 * the import of the types of work uses too. The tree itself, its recycle store and the refusal to
 * delete come from the base class.
 */
#include "VArchiviTipologieTable.h"

#include "RtfAnalizeText.h"
#include "VText.h"

namespace {

const VArchiviReferenceTable_p::Reference kTipologieReference = {"Dedezov", 15257, VArchiviReferenceTable_p::PathIsRow};

} // namespace

VArchiviTipologieTable::VArchiviTipologieTable(VdbDatabase *database)
    : VArchiviTipologieTreeTable<VArchiviTipologieTableItem_t>(database, "ArchiviTipologie", "RecycledArchiviTipologi",
                                                               250, 15258, &kTipologieReference)
{
    BindKeys();
    AddColumn(m_Codice, "Codice");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_Descrizione, "Descrizione");
    AddDelete("IdTipologia", "Dedezov", nullptr, nullptr, nullptr, "Id");
}

void VArchiviTipologieTable::OnItemGetData(Item_t *item)
{
    item->m_nReserved = 0;
    item->m_strCodice = m_Codice.GetValue();
}

QString VArchiviTipologieTable::AnalizeDescrizione(const QByteArray &rtf, int maxLength)
{
    // The cut comes last, so maxLength counts shown characters and not RTF markup.
    return VLimitString(RtfShownText(rtf, 1), maxLength);
}
