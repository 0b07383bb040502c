/*
 * Maps the quantity rows to table MisureQuantita, opens them for one measurement row or a whole
 * archive, and derives the plain view texts from the rich description and drawing.
 */
#include "VMisureQuantitaTable.h"
#include "VModuleTables.h"

#include "VEditorRtfToText.h"

namespace {
// Column names by category index: entry 0 is IdCategoria1, entry 19 is IdCategoria20. If
// kCategorie grows without new names here, the added entries are null pointers.
const char *const kCategoriaNames[VMisureQuantitaTable::kCategorie] = {
    "IdCategoria1",  "IdCategoria2",  "IdCategoria3",  "IdCategoria4",  "IdCategoria5",
    "IdCategoria6",  "IdCategoria7",  "IdCategoria8",  "IdCategoria9",  "IdCategoria10",
    "IdCategoria11", "IdCategoria12", "IdCategoria13", "IdCategoria14", "IdCategoria15",
    "IdCategoria16", "IdCategoria17", "IdCategoria18", "IdCategoria19", "IdCategoria20"};
} // namespace

VMisureQuantitaTable::VMisureQuantitaTable(VdbDatabase *database)
    : VdbListRecordset<VMisureQuantitaItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdMisura, "IdMisura");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_Disegno, "Disegno");
    AddColumn(m_DisegnoView, "DisegnoView");
    AddColumn(m_PartiUguali, "PartiUguali");
    AddColumn(m_Lunghezza, "Lunghezza");
    AddColumn(m_Larghezza, "Larghezza");
    AddColumn(m_Altezza, "Altezza");
    AddColumn(m_Formula, "Formula");
    AddColumn(m_Valore, "Valore");
    AddColumn(m_IdZona, "IdZona");
    for (int i = 0; i < kCategorie; ++i)
        AddColumn(m_IdCategoria[i], kCategoriaNames[i]);
    SetOpenTable(QStringLiteral("MisureQuantita"));
}

int VMisureQuantitaTable::Open(long idArchivio, long idMisura, VProgress *, int)
{
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdMisura", idMisura);
}

// Sets only the column value of the current row; the caller still has to write the row. An earlier
// view text is replaced on every call.
void VMisureQuantitaTable::SetDescrizione()
{
    m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 1));
}

void VMisureQuantitaTable::SetDisegno()
{
    // The view column's own maximum length, 250, is passed as the limit, so the text follows the
    // column if its size changes.
    m_DisegnoView.SetValue(VEditorRtfToText(m_Disegno.GetValue(), m_DisegnoView.GetMaxLength(), 1));
}
