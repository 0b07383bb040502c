/*
 * Owns the filter items of the four families and puts them into panes that belong to someone else.
 * FillFilterView turns an archive type into a pane, adds the items on first use, points the
 * price-list items at the open archive and announces the pane by signal. When a pane sends its
 * update command, its receiver calls Reload, which makes the matching page filter again, and the
 * criteria are handed out through GetAppliedFilter. ReleaseFilterView has to run before a price
 * list closes, because some items refer to that archive's tables and database.
 */
#include "CFilterPanes.h"
#include "CAssignDataPages.h"
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

#include "VElenco.h"
#include "VElencoAggregazioniTable.h"
#include "VElencoCapitoliTable.h"
#include "VFilterViewModel.h"

namespace {

using Site = CAssignDataSite;

// Every item is added the same way: no id, no image of its own, listed in
// the show/hide dialog, visible, its title as tooltip title.
void addItem(VFilterViewModel &pane, VFilterItem &item, int title)
{
    pane.Add(0, &item, PagesTesti::Testo(title), -1, true, true, QString());
}

} // namespace

CFilterPanes::CFilterPanes(QObject *parent)
    : QObject(parent)
{
    // The pane number is captured by value, so each receiver keeps its own; captured by reference,
    // all would share a loop variable that is gone afterwards.
    for (int pane = 0; pane < PaneCount; ++pane)
        m_receivers[pane].reload = [this, pane] { Reload(pane); };
}

// The panes are gone by now: their owner destroys them before the items.
CFilterPanes::~CFilterPanes() = default;

bool CFilterPanes::Receiver::OnCmdMsg(int id, VCmdUI *update)
{
    // A non-null update only asks for the state of a command, so it must not start a reload; false
    // leaves it to others.
    if (update || id != VFilterViewModel::CmdFilterUpdate)
        return false;
    if (reload)
        reload();
    // The update command counts as handled even when no reload function is set.
    return true;
}

void CFilterPanes::SetPane(int pane, VFilterViewModel *model)
{
    if (pane < 0 || pane >= PaneCount)
        return;
    m_panes[pane] = model;
    if (model)
        model->SetSite(&m_receivers[pane]);
}

VFilterViewModel *CFilterPanes::GetPane(int pane) const
{
    // An index out of range gives null, including the -1 of PaneOf, so callers may pass that
    // result on unchecked.
    return pane >= 0 && pane < PaneCount ? m_panes[pane] : nullptr;
}

int CFilterPanes::PaneOf(int archiveType)
{
    switch (archiveType) {
    // Three archive types share the price-list pane: type 2 gives PaneElenco just as type 0 does,
    // while type 3 falls through to -1.
    case 0:
    case 1:
    case 2:
        return PaneElenco;
    case Site::FamilyCapitolati:
        return PaneCapitolati;
    case Site::FamilySicurezza:
        return PaneSicurezza;
    case Site::FamilyManutenzione:
        return PaneManutenzione;
    default:
        return -1;
    }
}

bool CFilterPanes::IsFilled(int pane) const
{
    const VFilterViewModel *model = GetPane(pane);
    // Read from the model rather than from a flag, so a fresh model given to SetPane counts as
    // unfilled and gets its items on the next fill.
    return model && model->GetRootItem() != 0;
}

void CFilterPanes::Reload(int pane)
{
    if (!m_pPages)
        return;
    switch (pane) {
    case PaneElenco:
        // The price list filters the rows of its grid again; the other three families refill their
        // whole tree.
        m_pPages->GetArticoliBD().GetGrid().RowFilterUpdate();
        break;
    case PaneCapitolati:
        m_pPages->GetCapitolatiBD().FillTree();
        break;
    case PaneSicurezza:
        m_pPages->GetSicurezzaBD().FillTree();
        break;
    case PaneManutenzione:
        m_pPages->GetManutenzioneBD().FillTree();
        break;
    default:
        break;
    }
}

void CFilterPanes::FillFilterView(int archiveType)
{
    const int pane = PaneOf(archiveType);
    VFilterViewModel *model = GetPane(pane);
    // The items go in once per model; a second round would add the same objects to the pane again.
    if (model && !IsFilled(pane)) {
        model->SetSite(&m_receivers[pane]);
        switch (pane) {
        case PaneElenco:
            FillElenco(*model);
            break;
        case PaneCapitolati:
            FillCapitolati(*model);
            break;
        case PaneSicurezza:
            FillSicurezza(*model);
            break;
        case PaneManutenzione:
            FillManutenzione(*model);
            break;
        default:
            break;
        }
    }
    // The database items follow the price list open now, also when the
    // pane was filled for another one.
    if (pane == PaneElenco && m_pPages)
        SetElenco(m_pPages->GetArticoliBD().GetGrid().GetElenco());
    // Runs for unknown types too: they have no pane to fill, but the signal must still hide the
    // one shown before.
    ShowFilterView(archiveType);
}

void CFilterPanes::FillElenco(VFilterViewModel &pane)
{
    using namespace PagesTesti;
    addItem(pane, m_elencoCodice, Codice);
    addItem(pane, m_elencoDescrizione, Descrizione);
    addItem(pane, m_elencoUnita, UnitaMisura);
    addItem(pane, m_elencoCapitoli, Capitoli);
    addItem(pane, m_elencoStandard, CapitoliStandard);
    addItem(pane, m_elencoAggregazioni, Aggregazioni);
    addItem(pane, m_elencoPrezzo, Prezzo);
}

void CFilterPanes::FillCapitolati(VFilterViewModel &pane)
{
    m_capitolatiContenuto.SetUseCase(1);
    addItem(pane, m_capitolatiCodice, PagesTesti::Codice);
    addItem(pane, m_capitolatiContenuto, PagesTesti::Contenuto);
}

void CFilterPanes::FillSicurezza(VFilterViewModel &pane)
{
    m_sicurezzaContenuto.SetUseCase(1);
    // The list kind has to be set before FillTipologie, the last step here, builds the list from
    // it.
    m_sicurezzaTipo.SetListKind(CSicurezzaTipologiaFilterTree::ListTuttiOrdinati);
    addItem(pane, m_sicurezzaTipo, PagesTesti::Tipo);
    addItem(pane, m_sicurezzaCodice, PagesTesti::Codice);
    addItem(pane, m_sicurezzaContenuto, PagesTesti::Contenuto);
    m_sicurezzaTipo.FillTipologie();
}

void CFilterPanes::FillManutenzione(VFilterViewModel &pane)
{
    m_manutenzioneContenuto.SetUseCase(1);
    addItem(pane, m_manutenzioneTitolo, PagesTesti::Titolo);
    addItem(pane, m_manutenzioneCodice, PagesTesti::Codice);
    addItem(pane, m_manutenzioneContenuto, PagesTesti::Contenuto);
}

void CFilterPanes::SetElenco(VElenco *elenco)
{
    // Without a price list the items keep what they had; detaching them is left to
    // ReleaseFilterView.
    if (!elenco)
        return;
    // The stand-in's chapter table names its description columns this way.
    m_elencoCapitoli.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("DescrizioneView"),
                                         QStringLiteral("Descrizione"));
    m_elencoCapitoli.SetDefaultNullItem();
    // For each item the source is set first and Load follows, since Load builds the list from the
    // source set at that moment.
    m_elencoCapitoli.SetFilterData(nullptr, elenco->GetCapitoliTable(), 1);
    m_elencoCapitoli.Load();
    // This item gets the database and not a table, because it opens its own chapter table when it
    // needs one.
    m_elencoStandard.SetFilterData(nullptr, elenco->GetDatabase(), 0);
    m_elencoStandard.Load();
    // The aggregation item needs the archive as well as its table, and both are in place before it
    // loads.
    m_elencoAggregazioni.SetArchivio(elenco);
    m_elencoAggregazioni.SetFilterData(nullptr, elenco->GetAggregazioniTable(), 1);
    m_elencoAggregazioni.Load();
}

void CFilterPanes::ReleaseFilterView(int family)
{
    // SetElenco ties only price-list items to an open archive, so the other families have nothing
    // to let go of. The family number is expected here: archive types 1 and 2 share the pane but
    // do nothing in this call.
    if (family != Site::FamilyElenco)
        return;
    // The cast picks the overload, since a bare nullptr would fit both the recordset and the
    // database one. The Load after each reset makes the item give up the entries it took from the
    // closing archive.
    m_elencoCapitoli.SetFilterData(nullptr, static_cast<VdbRecordset *>(nullptr), 0);
    m_elencoCapitoli.Load();
    m_elencoStandard.SetFilterData(nullptr, static_cast<VdbDatabase *>(nullptr), 0);
    m_elencoStandard.Load();
    m_elencoAggregazioni.SetArchivio(nullptr);
    m_elencoAggregazioni.SetFilterData(nullptr, static_cast<VdbRecordset *>(nullptr), 0);
    m_elencoAggregazioni.Load();
}

void CFilterPanes::ShowFilterView(int archiveType)
{
    // A known type whose pane has no model counts as none: type 4 without a specification pane
    // emits -1.
    const int shown = GetPane(PaneOf(archiveType)) ? PaneOf(archiveType) : -1;
    // Set before the signal, so a slot that asks for the shown pane gets the new one. The signal
    // goes out on every call, even when the pane stays the same.
    m_nShown = shown;
    emit shownPaneChanged(shown);
}

VFilterItem *CFilterPanes::GetItem(int family, int item) const
{
    // The lookup changes nothing, but callers need a non-const item because IsApplied is not a
    // const method.
    auto *self = const_cast<CFilterPanes *>(this);
    switch (family) {
    case Site::FamilyElenco:
        // The same item number leads to a different object in each family: FilterCodice exists in
        // all four, FilterPrezzo only here. A pair that does not exist gives null. Unlike PaneOf,
        // this takes archive types 1 and 2 for unknown families.
        switch (item) {
        case Site::FilterCodice: return &self->m_elencoCodice;
        case Site::FilterDescrizione: return &self->m_elencoDescrizione;
        case Site::FilterUnitaMisura: return &self->m_elencoUnita;
        case Site::FilterCapitoli: return &self->m_elencoCapitoli;
        case Site::FilterCapitoliStandard: return &self->m_elencoStandard;
        case Site::FilterAggregazioni: return &self->m_elencoAggregazioni;
        case Site::FilterPrezzo: return &self->m_elencoPrezzo;
        default: return nullptr;
        }
    case Site::FamilyCapitolati:
        switch (item) {
        case Site::FilterCodice: return &self->m_capitolatiCodice;
        case Site::FilterContenuto: return &self->m_capitolatiContenuto;
        default: return nullptr;
        }
    case Site::FamilySicurezza:
        switch (item) {
        case Site::FilterTipo: return &self->m_sicurezzaTipo;
        case Site::FilterCodice: return &self->m_sicurezzaCodice;
        case Site::FilterContenuto: return &self->m_sicurezzaContenuto;
        default: return nullptr;
        }
    case Site::FamilyManutenzione:
        switch (item) {
        case Site::FilterTitolo: return &self->m_manutenzioneTitolo;
        case Site::FilterCodice: return &self->m_manutenzioneCodice;
        case Site::FilterContenuto: return &self->m_manutenzioneContenuto;
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

const VFilterItemData *CFilterPanes::GetAppliedFilter(int family, int item) const
{
    VFilterItem *filter = GetItem(family, item);
    // Null stands for no criterion, so an unknown item and one that is not applied look the same
    // to the caller.
    if (!filter || !filter->IsApplied())
        return nullptr;
    // Each kind hands out its own criteria.
    if (auto *text = dynamic_cast<VFilterText *>(filter))
        return text->GetFilterData();
    if (auto *tree = dynamic_cast<VFilterTree *>(filter))
        return tree->GetFilterData();
    if (auto *number = dynamic_cast<VFilterNumberRange *>(filter))
        return number->GetFilterData();
    if (auto *tipo = dynamic_cast<CSicurezzaTipologiaFilterTree *>(filter))
        return tipo->GetFilterData();
    // An applied item of a kind not tested above ends here and would filter nothing, so a new kind
    // of item needs its own branch.
    return nullptr;
}
