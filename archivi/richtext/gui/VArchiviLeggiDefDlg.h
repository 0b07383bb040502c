#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <memory>

class VArchiviLeggiDefGrid;
class VArchiviRiepilogoTAGGrid;
class VArchiviRiepilogoTags;
class VGridView;

// The substitution texts of the laws (markers) of a summary, a tree in a
// grid: texts and notes are typed in place and stored row by row; a text a
// law still uses cannot be deleted. Dragging a row onto a TAG of the
// summary makes it that TAG's substitution. Modeless, it lives as long as
// its summary and follows every refresh of it.
class DEDEZOV_GUI_EXPORT VArchiviLeggiDefDlg : public VResizableDialog {
    Q_OBJECT
public:
    VArchiviLeggiDefDlg(VArchiviRiepilogoTags &summary, VArchiviRiepilogoTAGGrid *owner, QWidget *parent = nullptr);
    ~VArchiviLeggiDefDlg() override;

    VArchiviLeggiDefGrid &Grid() const { return *m_grid; }
    VGridView *View() const { return m_view; }
    // Lets go of the summary's table (before a refresh replaces it).
    void Unload();
    // Binds the grid to the summary's table again and hands its row format
    // to the TAG grid.
    void Reload();
    // Stores the row being typed into; false when the table refused it.
    bool StorePending();
    void reject() override;

private:
    VArchiviRiepilogoTags &m_summary;
    VArchiviRiepilogoTAGGrid *m_owner;
    std::unique_ptr<VArchiviLeggiDefGrid> m_grid;
    VGridView *m_view;
};

using VArchiviMarcatoriDefDlg = VArchiviLeggiDefDlg;
