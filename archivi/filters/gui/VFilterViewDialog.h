#pragma once
#include "dedezov_gui_export.h"
#include "VResizableDialog.h"
#include <QPointer>

class VFilterView;

// A small modeless window with a filter pane, for lists that are not docked
// views: the owner creates it, adds its filters to the pane and, as the
// window's parent, receives the pane's commands. Reset clears every filter;
// Close closes the window.
class DEDEZOV_GUI_EXPORT VFilterViewDialog : public VResizableDialog {
    Q_OBJECT
public:
    explicit VFilterViewDialog(QWidget *parent = nullptr);
    ~VFilterViewDialog() override;
    // Null once the window is gone.
    VFilterView *GetPane() const { return m_pane; }
    void OnBnClickedReset();

private:
    QPointer<VFilterView> m_pane;
};
