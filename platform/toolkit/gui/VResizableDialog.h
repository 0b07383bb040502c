#pragma once
#include "toolkit_gui_export.h"
#include <QDialog>

// A dialog the user can resize (a grip in its corner) that remembers where
// it was: given a placement name, it comes back at the size and place it had
// when it last closed, made to fit the screen it opens on.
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

    void setVisible(bool visible) override;

private:
    QString m_placementName;
    bool m_restored = false;
};
