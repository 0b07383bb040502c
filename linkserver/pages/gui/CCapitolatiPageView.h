#pragma once
#include "lumolink_gui_export.h"
#include "CPageFrameView.h"

class CCapitolatiBDPage;
class CCapitolatiSelsPage;
class CTreeBDPageView;
class CTreeSelsPageView;

// The specification page: the database page of specification archives
// above the page of the assigned articles.
class LUMOLINK_GUI_EXPORT CCapitolatiPageView : public CPageFrameView {
    Q_OBJECT
public:
    enum Pane { PaneBD = 134, PaneSels = 135 };

    CCapitolatiPageView(CCapitolatiBDPage *bd, CCapitolatiSelsPage *sels, QWidget *parent = nullptr);
    ~CCapitolatiPageView() override;

    // The pages' windows; null until their panes first show.
    CTreeBDPageView *GetBDView() const;
    CTreeSelsPageView *GetSelsView() const;
};
