#pragma once
#include "dedezov_gui_export.h"
#include "VCmdTarget.h"
#include <QFrame>

class QComboBox;
class QWidgetAction;
class VFilterButtonApply;
class VFilterButtonReset;
class VFilterComboState;
class VFilterItem;

// A filter placed in a command bar instead of the pane: a small dialog in a
// drop-down that edits the item's criteria. Apply (49132) takes the values
// and closes the drop-down; reset (49133) resets the item. Enter and Escape
// leave it open. The kinds give the exchange with their controls.
class DEDEZOV_GUI_EXPORT VFilterDialog : public QFrame, public VCmdTarget {
    Q_OBJECT
public:
    explicit VFilterDialog(VFilterItem *item, QWidget *parent = nullptr);
    ~VFilterDialog() override;

    VFilterItem *GetItem() const { return m_item; }
    // Wraps the dialog for a command bar (the action owns it) and makes it
    // the item's value dialog.
    QWidgetAction *CreateControl();

    virtual void OnFilterChange();
    virtual void OnFilterReset();
    void OnCmdFilterUpdate();
    bool OnCmdMsg(int id, VCmdUI *update) override;
    // The exchange with the controls: into them, or (save) out of them into
    // the criteria; false when a value cannot be read.
    virtual bool Exchange(bool save) = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void CloseDropDowns();
    // An editable combo with the two fixed entries, and its state.
    QComboBox *NewValueCombo(const QString &name);
    static VFilterComboState ReadCombo(const QComboBox *combo);
    static void WriteCombo(QComboBox *combo, const VFilterComboState &state);

    VFilterButtonApply *m_apply = nullptr;
    VFilterButtonReset *m_reset = nullptr;

private:
    VFilterItem *m_item;
};
