#pragma once
#include "lumolink_export.h"
#include "CAggregazioniFilter.h"
#include "CCapitoliStandardFilter.h"
#include "CSicurezzaTipologiaFilterTree.h"
#include "VCmdTarget.h"
#include "VFilterDBTree.h"
#include "VFilterNumberRange.h"
#include "VFilterText.h"

#include <QObject>
#include <array>
#include <functional>

class CAssignDataPages;
class VElenco;
class VFilterItemData;
class VFilterViewModel;

// The filter panes of the article pages apart from their window: one pane
// per family with that family's items, each filled the first time an
// archive of its family opens, the price list's database items bound to
// the open price list on every fill, and the one pane that matches the
// chosen archive type shown. A change in a pane reloads its family's
// database page. The criteria live as long as this object; nothing is saved.
class LUMOLINK_EXPORT CFilterPanes : public QObject {
    Q_OBJECT
public:
    enum Pane { PaneElenco, PaneCapitolati, PaneSicurezza, PaneManutenzione, PaneCount };
    // Control ids of the four panes.
    static constexpr unsigned kPaneIds[PaneCount] = {143, 144, 145, 146};

    explicit CFilterPanes(QObject *parent = nullptr);
    ~CFilterPanes() override;

    // The pages whose database pages the panes filter (borrowed).
    void SetPages(CAssignDataPages *pages) { m_pPages = pages; }
    CAssignDataPages *GetPages() const { return m_pPages; }
    // A pane's logic (borrowed; its window belongs to the caller, who
    // destroys it before this object). Its owner becomes the family's
    // database page.
    void SetPane(int pane, VFilterViewModel *model);
    VFilterViewModel *GetPane(int pane) const;
    // The pane of an archive type (0, 1 and 2 the price list); -1 for none.
    static int PaneOf(int archiveType);
    // Whether a pane has its items.
    bool IsFilled(int pane) const;

    // An archive of the type was opened: its pane gets its items once, the
    // price list's database items follow the open price list, and the pane
    // shows.
    void FillFilterView(int archiveType);
    // Binds the chapter, standard-chapter and aggregation items to a price
    // list and reloads them (nothing for null).
    void SetElenco(VElenco *elenco);
    // The family's archive closes: the price list's database items drop its
    // tables (and what was ticked in them) until the next price list.
    void ReleaseFilterView(int family);
    // Shows the pane of the archive type and hides the others (all of them
    // for a type without pane).
    void ShowFilterView(int archiveType);
    int GetShownPane() const { return m_nShown; }
    // The criteria of a family's item while it is applied; null otherwise.
    const VFilterItemData *GetAppliedFilter(int family, int item) const;
    // The item of a family (CAssignDataSite::FilterItem); null for none.
    VFilterItem *GetItem(int family, int item) const;

    // The items, in pane order.
    VFilterText &GetElencoCodice() { return m_elencoCodice; }
    VFilterText &GetElencoDescrizione() { return m_elencoDescrizione; }
    VFilterText &GetElencoUnitaMisura() { return m_elencoUnita; }
    VFilterDBTree &GetElencoCapitoli() { return m_elencoCapitoli; }
    CCapitoliStandardFilter &GetElencoCapitoliStandard() { return m_elencoStandard; }
    CAggregazioniFilter &GetElencoAggregazioni() { return m_elencoAggregazioni; }
    VFilterNumberRange &GetElencoPrezzo() { return m_elencoPrezzo; }
    CSicurezzaTipologiaFilterTree &GetSicurezzaTipo() { return m_sicurezzaTipo; }

signals:
    // The pane to show changed (-1: none).
    void shownPaneChanged(int pane);

private:
    // The owner of a pane: reloads its family's database page on the
    // pane's change command.
    struct Receiver : VCmdTarget {
        std::function<void()> reload;
        bool OnCmdMsg(int id, VCmdUI *update) override;
    };
    void Reload(int pane);
    void FillElenco(VFilterViewModel &pane);
    void FillCapitolati(VFilterViewModel &pane);
    void FillSicurezza(VFilterViewModel &pane);
    void FillManutenzione(VFilterViewModel &pane);

    CAssignDataPages *m_pPages = nullptr;
    std::array<VFilterViewModel *, PaneCount> m_panes{};
    std::array<Receiver, PaneCount> m_receivers;
    int m_nShown = -1;

    VFilterText m_elencoCodice;
    VFilterText m_elencoDescrizione;
    VFilterDBTree m_elencoCapitoli;
    VFilterNumberRange m_elencoPrezzo;
    VFilterText m_elencoUnita;
    CCapitoliStandardFilter m_elencoStandard;
    CAggregazioniFilter m_elencoAggregazioni;
    VFilterText m_capitolatiCodice;
    VFilterText m_capitolatiContenuto;
    VFilterText m_sicurezzaCodice;
    VFilterText m_sicurezzaContenuto;
    CSicurezzaTipologiaFilterTree m_sicurezzaTipo;
    VFilterText m_manutenzioneCodice;
    VFilterText m_manutenzioneContenuto;
    VFilterText m_manutenzioneTitolo;
};
