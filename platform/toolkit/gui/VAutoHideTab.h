#pragma once
#include "toolkit_gui_export.h"
#include <QAbstractButton>

// The tab of an auto-hidden pane on a window's edge: its icon and title,
// written downwards on the left and right edges.
class TOOLKIT_GUI_EXPORT VAutoHideTab : public QAbstractButton {
    Q_OBJECT
public:
    VAutoHideTab(long id, bool vertical, QWidget *parent);
    long GetID() const { return m_id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    long m_id;
    bool m_vertical;
};
