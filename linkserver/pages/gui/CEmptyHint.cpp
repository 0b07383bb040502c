/*
 * Paints a text over the blank area of an item view by filtering the paint events of its viewport.
 * The filter is a child of the view and is deleted with it; the text comes from a function called
 * again at each check and paint.
 */
#include "CEmptyHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

CEmptyHint::CEmptyHint(QAbstractItemView *view, std::function<QString()> text)
    : QObject(view)
    , m_view(view)
    , m_text(std::move(text))
{
    view->viewport()->installEventFilter(this);
}

CEmptyHint *CEmptyHint::Install(QAbstractItemView *view, const QString &text)
{
    return Install(view, [text] { return text; });
}

CEmptyHint *CEmptyHint::Install(QAbstractItemView *view, std::function<QString()> text)
{
    return view ? new CEmptyHint(view, std::move(text)) : nullptr;
}

bool CEmptyHint::IsShown() const
{
    // Only rows directly under the view's root index count, and a view without a model counts as
    // empty.
    const QAbstractItemModel *model = m_view->model();
    return !m_text().isEmpty() && (!model || model->rowCount(m_view->rootIndex()) == 0);
}

bool CEmptyHint::eventFilter(QObject *watched, QEvent *event)
{
    // An empty view paints no rows: the hint goes on its blank background.
    if (event->type() == QEvent::Paint && watched == m_view->viewport() && IsShown()) {
        QPainter painter(m_view->viewport());
        painter.setPen(m_view->palette().color(QPalette::Disabled, QPalette::Text));
        const QRect area = m_view->viewport()->rect().adjusted(16, 16, -16, -16);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text());
    }
    // The event is passed on, so the view's own painting still follows.
    return QObject::eventFilter(watched, event);
}
