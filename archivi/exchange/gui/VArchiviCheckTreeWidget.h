#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviCheckNode.h"

#include <QTreeWidget>
#include <functional>

// A tree that shows a VArchiviCheckNode tree of the wizards' logic: a check
// box on each line when asked, bold lines, the images of the catalogue. A
// click on a check box goes to the logic, which may refuse it; the boxes
// then show the logic's states again.
class QLayout;

class DEDEZOV_GUI_EXPORT VArchiviCheckTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit VArchiviCheckTreeWidget(bool checkBoxes, QWidget *parent = nullptr);

    // The icon of an image index of the lists.
    static QIcon ImageIcon(int image);

    // Refills from the root's children (the root itself is not shown).
    void Show(VArchiviCheckNode &root, bool expandAll = true);
    // Shows the logic's check states again.
    void Refresh();
    VArchiviCheckNode *Node(QTreeWidgetItem *item) const;
    QTreeWidgetItem *Item(const VArchiviCheckNode *node) const;
    VArchiviCheckNode *CurrentNode() const { return Node(currentItem()); }
    // Adds the line of a node added below a shown one.
    QTreeWidgetItem *AddNode(VArchiviCheckNode *node);

    // "Select all" and "Deselect all" under a tree: each calls `select`
    // (true, false) and shows the states again.
    QLayout *SelectButtons(QWidget *page, std::function<void(bool)> select);

    // The logic's answer to a click on a box: false refuses it.
    std::function<bool(VArchiviCheckNode *, bool)> m_onClick;

private:
    void fill(QTreeWidgetItem *item, VArchiviCheckNode *node);
    void refresh(QTreeWidgetItem *item);
    void onChanged(QTreeWidgetItem *item);

    bool m_checkBoxes;
    bool m_updating = false;
    VArchiviCheckNode *m_root = nullptr;
};
