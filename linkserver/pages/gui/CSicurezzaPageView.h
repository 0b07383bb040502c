#pragma once
#include "lumolink_gui_export.h"
#include "CPageFrameView.h"

class CSicurezzaBDPage;
class CSicurezzaSelsPage;
class CTreeBDPageView;
class CTreeSelsPageView;

// The safety page: the database page of safety plans above the page of
// the assigned phases.
class LUMOLINK_GUI_EXPORT CSicurezzaPageView : public CPageFrameView {
    Q_OBJECT
public:
    enum Pane { PaneBD = 136, PaneSels = 140 };

    CSicurezzaPageView(CSicurezzaBDPage *bd, CSicurezzaSelsPage *sels, QWidget *parent = nullptr);
    ~CSicurezzaPageView() override;

    // The pages' windows; null until their panes first show.
    CTreeBDPageView *GetBDView() const;
    CTreeSelsPageView *GetSelsView() const;
};
