#pragma once
#include "lumolink_gui_export.h"
#include <QObject>

class QAbstractItemView;

// The whole label of a tree item that runs past the tree's right edge, in
// its tip when the mouse rests on it; nothing for one that shows whole.
// For trees whose names are cut by a narrow pane (archives, filters).
class LUMOLINK_GUI_EXPORT CCutLabelTip : public QObject {
    Q_OBJECT
public:
    static CCutLabelTip *Install(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CCutLabelTip(QAbstractItemView *view);

    QAbstractItemView *m_view;
};
