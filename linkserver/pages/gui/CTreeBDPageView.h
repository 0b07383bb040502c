#pragma once
#include "lumolink_gui_export.h"
#include "CPageTreeView.h"

#include <QWidget>

class CTreeBDPage;

// The window of a tree family's database page: the tree of the open
// archive, from which items are dragged.
class LUMOLINK_GUI_EXPORT CTreeBDPageView : public QWidget {
    Q_OBJECT
public:
    // emptyHint: what the tree says while no archive fills it.
    CTreeBDPageView(CTreeBDPage *page, CPageTreeView::Images images, int treeId, const QString &emptyHint,
                    QWidget *parent = nullptr);
    ~CTreeBDPageView() override;

    CTreeBDPage *GetPage() const { return m_page; }
    CPageTreeView *GetTree() const { return m_tree; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CTreeBDPage *m_page;
    CPageTreeView *m_tree;
};
