#pragma once
#include "lumolink_gui_export.h"
#include "CSelectedCapsTreeView.h"

// The safety phases of the type chosen in the quick-set dialog, read only.
class LUMOLINK_GUI_EXPORT CSelectedSicsTreeView : public CSelectedCapsTreeView {
    Q_OBJECT
public:
    explicit CSelectedSicsTreeView(CTreeSelsPage *page, QWidget *parent = nullptr);
    ~CSelectedSicsTreeView() override;
};
