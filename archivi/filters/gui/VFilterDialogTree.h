#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialog.h"
#include "VFilterItemHost.h"

class QTreeWidget;
class QTreeWidgetItem;
class VFilterTree;

// The value dialog of a tree of choices in a command bar: the pane's
// choices with check boxes (tree 12114) and the reset button. A tick takes
// the whole subtree (what the item refuses stays clear) and is mirrored in
// the pane at once.
class DEDEZOV_GUI_EXPORT VFilterDialogTree : public VFilterDialog {
    Q_OBJECT
public:
    explicit VFilterDialogTree(VFilterTree *item, QWidget *parent = nullptr);
    bool Exchange(bool save) override;
    QTreeWidget *GetTree() const { return m_tree; }
    // A click on the check box of a line.
    void OnClick(QTreeWidgetItem *line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();
    void Colour();

    VFilterTree *m_kind;
    QTreeWidget *m_tree;
};
