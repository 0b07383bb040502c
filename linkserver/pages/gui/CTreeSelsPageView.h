#pragma once
#include "lumolink_gui_export.h"
#include "CPageTreeView.h"

#include <QWidget>

class CPageControls;
class CTreeSelsPage;
class QMenu;

// The window of a tree family's assigned-items page: its commands above
// the list of the selected element's items, which takes the items dropped
// from the database page and offers their deletion in a context menu.
class LUMOLINK_GUI_EXPORT CTreeSelsPageView : public QWidget {
    Q_OBJECT
public:
    CTreeSelsPageView(CTreeSelsPage *page, CPageTreeView::Images images, int treeId, QWidget *parent = nullptr);
    ~CTreeSelsPageView() override;

    CTreeSelsPage *GetPage() const { return m_page; }
    CPageTreeView *GetTree() const { return m_tree; }
    CPageControls *GetControls() const { return m_controls; }
    // The context menu of an item (commands 4003 and 4004); the window
    // tracks it, the page acts on the choice.
    QMenu *CreateItemMenu(QWidget *parent) const;

private:
    CTreeSelsPage *m_page;
    CPageControls *m_controls;
    CPageTreeView *m_tree;
};
