#pragma once
#include "lumolink_gui_export.h"
#include "CPageFrameView.h"

class CManutenzioneBDPage;
class CManutenzioneSelsPage;
class CTreeBDPageView;
class CTreeSelsPageView;

// The maintenance page: the database page of maintenance plans above the
// page of the assigned units.
class LUMOLINK_GUI_EXPORT CManutenzionePageView : public CPageFrameView {
    Q_OBJECT
public:
    enum Pane { PaneBD = 141, PaneSels = 142 };

    CManutenzionePageView(CManutenzioneBDPage *bd, CManutenzioneSelsPage *sels, QWidget *parent = nullptr);
    ~CManutenzionePageView() override;

    // The pages' windows; null until their panes first show.
    CTreeBDPageView *GetBDView() const;
    CTreeSelsPageView *GetSelsView() const;
};
