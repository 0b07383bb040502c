/*
 * Keeps a list of price tables and a current index beside the grid that shows the prices.
 * OpenArchivio opens the grid first and then builds the list from its price list; SelectPrezzi
 * sends a choice back to the grid. Both end in prezziChanged.
 */
#include "CArticoliBDPage.h"

#include "VElenco.h"
#include "VElencoTipologieTable.h"

#include "VdbRecordsetForEach.h"
#include "VException.h"

CArticoliBDPage::CArticoliBDPage(CAssignDataSite *site, QObject *parent)
    : QObject(parent)
    , m_pSite(site)
{
    m_grid.SetSite(site);
}

CArticoliBDPage::~CArticoliBDPage() = default;

void CArticoliBDPage::OpenArchivio(quint8 bancaDati, long idArchivio)
{
    m_prezzi.clear();
    m_curSel = -1;
    m_idPrezzi = 0;
    if (idArchivio != 0) {
        try {
            // The grid also answers 1 for an archive it could not use, so the price list itself is
            // checked too.
            if (m_grid.OpenArchivio(bancaDati, idArchivio, -1) && m_grid.GetElenco()) {
                VElenco *elenco = m_grid.GetElenco();
                m_idPrezzi = elenco->GetDefaultTipologia();
                m_prezzi.append({elenco->GetTipologiaName(0), 0});
                m_curSel = 0;
                if (VElencoTipologieTable *tipologie = elenco->GetTipologieTable()) {
                    VdbRecordsetForEach it(*tipologie);
                    while (it.next()) {
                        it.MoveRecordset();
                        m_prezzi.append({tipologie->m_Nome.GetValue(), it.id});
                        // The index follows the entry just appended: with default table 7 and
                        // tables 3 and 7, the entries are 0, 3, 7 and the index becomes 2. A
                        // default not found leaves it at 0.
                        if (it.id == m_idPrezzi)
                            m_curSel = int(m_prezzi.size()) - 1;
                    }
                }
            }
        } catch (const VException &) {
            // What was filled stays; the grid shows what it could open.
        }
    }
    emit prezziChanged();
}

void CArticoliBDPage::SelectPrezzi(int index)
{
    if (index < 0 || index >= m_prezzi.size() || !m_grid.GetElenco())
        return;
    m_curSel = index;
    m_idPrezzi = m_prezzi.at(index).id;
    // The archive is the open one, so the grid changes its price table without opening it again.
    m_grid.OpenArchivio(m_grid.GetBancaDati(), m_grid.GetElenco()->GetId(), m_idPrezzi);
    emit prezziChanged();
}

void CArticoliBDPage::OnClose()
{
    m_grid.CloseArchivio();
}
