#pragma once
#include "toolkit_gui_export.h"
#include <QObject>

class QAbstractItemView;

// The whole label of an item that runs past the view's right edge or past
// its column's, in its tip when the mouse rests on it; nothing for one that
// shows whole. For trees whose names are cut by a narrow pane and lists
// whose columns share too little room.
class TOOLKIT_GUI_EXPORT VCutLabelTip : public QObject {
    Q_OBJECT
public:
    static VCutLabelTip *Install(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VCutLabelTip(QAbstractItemView *view);

    QAbstractItemView *m_view;
};
