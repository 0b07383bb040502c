/*
 * Follows the mouse over the viewport through an event filter and shows one tip per row. Only a
 * change of row hides the old tip, reads the new text and shows it. When the viewport is left or
 * hidden the remembered row is forgotten, so a return to the same row shows its tip again.
 */
#include "CTooltipListControl.h"
#include "CToolTip2.h"

#include <QAbstractItemView>
#include <QMouseEvent>

CTooltipListControl::CTooltipListControl(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_tip(new CToolTip2(view->viewport()))
{
    setObjectName(QStringLiteral("CTooltipListControl"));
    // Without tracking Qt reports moves only while a button is held, and hovering would show
    // nothing.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

CTooltipListControl::~CTooltipListControl() = default;

CToolTip2 *CTooltipListControl::ToolTip() const
{
    return m_tip.data();
}

QString CTooltipListControl::GetToolTipText(const QModelIndex &index) const
{
    // Column 0 answers for the whole row, which fits OnMouseMove: it compares rows, so crossing
    // columns changes nothing.
    QString text = index.sibling(index.row(), 0).data(Qt::ToolTipRole).toString();
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\t'), QStringLiteral("   "));
    return text;
}

bool CTooltipListControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport || !m_tip)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        OnLeave();
        break;
    case QEvent::ToolTip:
        return true; // this tip stands for the view's own
    default:
        break;
    }
    // Moves and leaves still reach the view.
    return false;
}

void CTooltipListControl::OnMouseMove(const QPoint &pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    const int item = index.isValid() ? index.row() : -1;
    if (item == m_nLastItem)
        return;
    m_nLastItem = item;
    m_tip->Hide();
    // A tip that stayed would speak of another item.
    const QString text = index.isValid() ? GetToolTipText(index) : QString();
    if (text.isEmpty())
        return;
    m_tip->SetText(text);
    m_tip->ShowAt(pos + QPoint(10, -5));
}

void CTooltipListControl::OnLeave()
{
    m_nLastItem = -1;
    m_tip->Hide();
}
