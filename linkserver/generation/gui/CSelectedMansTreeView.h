#pragma once
#include "lumolink_gui_export.h"
#include "CSelectedCapsTreeView.h"

// The maintenance units of the type chosen in the quick-set dialog, read
// only.
class LUMOLINK_GUI_EXPORT CSelectedMansTreeView : public CSelectedCapsTreeView {
    Q_OBJECT
public:
    explicit CSelectedMansTreeView(CTreeSelsPage *page, QWidget *parent = nullptr);
    ~CSelectedMansTreeView() override;
};
