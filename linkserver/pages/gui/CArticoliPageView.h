#pragma once
#include "lumolink_gui_export.h"
#include "CPageFrameView.h"

class CArticoliBDPage;
class CArticoliSelsPage;
class CArticoliBDPageView;
class CArticoliSelsPageView;

// The price-list page: the database page of price lists above the page of
// the assigned articles.
class LUMOLINK_GUI_EXPORT CArticoliPageView : public CPageFrameView {
    Q_OBJECT
public:
    enum Pane { PaneBD = 138, PaneSels = 139 };

    CArticoliPageView(CArticoliBDPage *bd, CArticoliSelsPage *sels, QWidget *parent = nullptr);
    ~CArticoliPageView() override;

    // The pages' windows; null until their panes first show.
    CArticoliBDPageView *GetBDView() const;
    CArticoliSelsPageView *GetSelsView() const;
};
