/*
 * Turns the chosen import into one call on the view's category table, then refreshes the view. The
 * Can methods answer from the selection and the focused row; CurrentId gives 0 when no row has the
 * focus, which CanCorrente takes as a refusal. Run checks pertinence again itself before it asks
 * for attribute values.
 */
#include "VCategorieStandardImportSync.h"
#include "VCategorieStandardView.h"

#include "VArchivi.h"
#include "VException.h"

VCategorieStandardImportSync::VCategorieStandardImportSync(VCategorieStandardView &view) : m_view(view) {}

bool VCategorieStandardImportSync::CanSelezionate() const
{
    return m_view.HasSelectedRows();
}

long VCategorieStandardImportSync::CurrentId() const
{
    const int row = m_view.GetFocusRow();
    return row != VGridCore::rowNone ? m_view.RowGetId(row) : 0;
}

bool VCategorieStandardImportSync::CanCorrente() const
{
    const long id = CurrentId();
    return id && m_view.IsPertinente(id);
}

void VCategorieStandardImportSync::Run(int choice, VProgress *progress)
{
    VArchivi *archive = m_view.GetArchivi();
    if (!archive)
        return;
    const long idArchivio = archive->GetId();
    VCategorieStandardTable &table = m_view.GetTable();
    const long current = CurrentId();
    try {
        switch (choice) {
        case Tutte:
            table.Sync(idArchivio, false, true, progress);
            break;
        case Selezionate: {
            QList<long> ids;
            // Selected rows that are not pertinent drop out without a message, as they cannot take
            // values.
            for (long id : m_view.GetSelectedIds())
                if (m_view.IsPertinente(id))
                    ids.append(id);
            table.SyncAttrib(idArchivio, ids, progress);
            break;
        }
        case Corrente:
            if (CanCorrente() && table.Move(current))
                table.SyncAttrib(idArchivio, progress);
            break;
        // An unknown choice changes nothing, so it leaves before the requery below.
        default:
            return;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    // New categories and values show; the pane reads the current one again.
    m_view.Requery();
    m_view.OnSetRow(m_view.GetFocusRow());
}
