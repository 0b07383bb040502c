#pragma once
#include "dedezov_gui_export.h"

#include <QObject>
#include <QPointer>

class CToolTip2;
class QAbstractItemView;
class QModelIndex;

// Gives a list its multi-line tool tip: the text of the item under the
// mouse (an archive's note, a model's description) shows at once beside
// the pointer, once per item; another item replaces it, an item without
// text or leaving the list hides it. The view's own tool tips give way.
class DEDEZOV_GUI_EXPORT CTooltipListControl : public QObject {
    Q_OBJECT
public:
    explicit CTooltipListControl(QAbstractItemView *view);
    ~CTooltipListControl() override;

    CToolTip2 *ToolTip() const;

    // The text of an item; the model's tool-tip text of the item's row.
    virtual QString GetToolTipText(const QModelIndex &index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnMouseMove(const QPoint &pos);
    void OnLeave();

    QAbstractItemView *m_view;
    // Compared only: while the view is being destroyed its viewport still
    // sends events (hide), and the view itself must not be asked then.
    QObject *m_viewport;
    // A child of the viewport: the view's destruction may free it first.
    QPointer<CToolTip2> m_tip;
    int m_nLastItem = -1;
};
