#pragma once
#include "toolkit_gui_export.h"
#include <QDialog>
#include <QMargins>

// A dialog the user can resize (a grip in its corner) that remembers where
// it was: given a placement name, it comes back at the size and place it had
// when it last closed. It opens whole on its screen's available area, title
// bar and borders included, whatever size it was built or stored with.
class TOOLKIT_GUI_EXPORT VResizableDialog : public QDialog {
    Q_OBJECT
public:
    explicit VResizableDialog(QWidget *parent = nullptr);
    ~VResizableDialog() override;

    // The name under which the placement is kept; empty: not kept.
    void SetPlacementName(const QString &name) { m_placementName = name; }
    const QString &GetPlacementName() const { return m_placementName; }

    // Restores the stored placement now (done on the first show anyway).
    bool RestorePlacement();
    void SavePlacement() const;

    // Brings the window whole onto its screen's available area, its frame
    // included; a window that fits stays as it is.
    void FitToScreen();
    // The frame taken for a window manager's title bar and borders while
    // the real one is not known (before the window is mapped, or with no
    // window manager at all).
    static QMargins FrameAllowance();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QMargins Frame() const;
    QRect Available() const;

    QString m_placementName;
    bool m_restored = false;
};
