#pragma once
#include "dedezov_export.h"

#include "VCmdTarget.h"
#include "VFilterBool.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include "VGridCore.h"

#include <memory>

class VArchiviRiepilogoElmGrid;
class VArchiviRiepilogoTags;
class VFilterViewModel;
struct VArchiviTagInfos_t;

// The upper grid of a laws (markers) summary: one row per TAG of the shown
// list, with its substitution and (laws) the repealed flag, which the user
// ticks in place. A substitution row dropped from the substitutions grid
// becomes the TAG's substitution; the row command 8090 clears it on the
// selected rows. The grid keeps the filter items of the summary's pane and
// is the pane's site: every change of a filter rebuilds the rows.
class DEDEZOV_EXPORT VArchiviRiepilogoTAGGrid : public VGridCore, public VCmdTarget {
public:
    enum { colTag = 100, colSost = 101, colAbrogato = 102, cmdClearSost = 8090 };

    VArchiviRiepilogoTAGGrid(VArchiviRiepilogoTags &summary, VArchiviRiepilogoElmGrid &elements);
    ~VArchiviRiepilogoTAGGrid() override;

    VArchiviRiepilogoTags &GetSummary() const { return m_summary; }
    // The pane that shows the filters (not owned); a pane of the grid's own,
    // without window, until one is set.
    void SetFilterPane(VFilterViewModel *pane);
    VFilterViewModel *GetFilterPane();
    // Adds the filter items to the pane once, then rebuilds the choices of
    // the type, archive and section filters from the TAGs found.
    void LoadFilters();
    // Rebuilds the shown list and the rows; no TAG is picked below.
    void FillTags();
    // The shown entry of a row; null for none.
    const VArchiviTagInfos_t *GetEntry(int row) const;
    // The format of the substitution rows the grid takes when dropped (the
    // substitutions grid's own); 0 for none.
    void SetDropFormat(unsigned format) { m_dropFormat = format; }
    // Clears the substitution of the selected rows (or of row alone when it
    // is not selected) after asking; the rows changed.
    int ClearSubstitution(int row);

    void DataExchange(VGridData &data) override;
    int OnSetRow(int row) override;
    int OnEditEvent(int event, int row, int col) override;
    void OnRowTrackMenuLoad(QList<int> &commands, int row) override;
    QString GetCommandText(int id) const override;
    int OnRowCanCommand(int id, int row) override;
    int OnRowCommand(int id, int row) override;
    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;
    void RowFilterUpdate() override;
    bool OnCmdMsg(int id, VCmdUI *update) override;

    VFilterText m_tagItem, m_sostItem;
    VFilterBool m_repealedItem;
    VFilterTree m_typeItem, m_archiveItem, m_sectionItem;

private:
    void LoadTypeFilter();
    void LoadArchiveFilter();
    void LoadSectionFilter();
    QString DropMime() const;

    VArchiviRiepilogoTags &m_summary;
    VArchiviRiepilogoElmGrid &m_elements;
    std::unique_ptr<VFilterViewModel> m_ownPane;
    VFilterViewModel *m_pane = nullptr;
    bool m_itemsAdded = false;
    unsigned m_dropFormat = 0;
};

// The laws summary and the markers summary share this grid; each calls it
// by its own name.
using VArchiviRiepilogoLeggiTAGGrid = VArchiviRiepilogoTAGGrid;
using VArchiviRiepilogoMarcatoriTAGGrid = VArchiviRiepilogoTAGGrid;
