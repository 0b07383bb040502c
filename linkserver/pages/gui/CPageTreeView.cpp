/*
 * Puts the items of a CPageTreeModel on screen and turns mouse, drag and menu events into
 * callbacks that speak of item numbers, where 0 stands for no item. A press is remembered until
 * the pointer has moved far enough to count as a drag, then handed to onBeginDrag. Entering,
 * moving and dropping each ask Offers first, so a view without a drop format refuses them. The
 * callbacks are optional and are tested before use.
 */
#include "CPageTreeView.h"

#include "CPageTreeModel.h"

#include "VClipboard.h"
#include "VDataObject.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Items with their image, the drop-highlighted one drawn selected.
class PageTreeDelegate : public QStyledItemDelegate {
public:
    PageTreeDelegate(CPageTreeView::Images images, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_images(std::move(images))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class goes first: it fills the option from the model and could otherwise
        // replace the icon set below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_images) {
            option->icon = m_images(index.data(CPageTreeModel::ImageRole).toInt());
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
        if (index.data(CPageTreeModel::DropHiliteRole).toBool())
            option->state |= QStyle::State_Selected;
    }

private:
    CPageTreeView::Images m_images;
};

int qtToEffect(Qt::DropAction action)
{
    return action == Qt::MoveAction ? VClipboard::DROPEFFECT_MOVE : VClipboard::DROPEFFECT_COPY;
}

Qt::DropAction effectToQt(int effect)
{
    // Any effect but a move becomes a copy, so a callback cannot refuse a drag through the effect
    // it returns.
    return effect == VClipboard::DROPEFFECT_MOVE ? Qt::MoveAction : Qt::CopyAction;
}

} // namespace

CPageTreeView::CPageTreeView(CPageTreeModel *model, Images images, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
{
    setHeaderHidden(true);
    setModel(model);
    // setModel has just made a selection model of its own. Qt does not delete it when another
    // takes its place, so it is deleted here, once the shared one is set.
    QItemSelectionModel *own = selectionModel();
    setSelectionModel(model->GetSelectionModel());
    delete own;
    setItemDelegate(new PageTreeDelegate(std::move(images), this));
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    connect(model, &CPageTreeModel::expandRequested, this, [this](const QModelIndex &index) { expand(index); });
}

CPageTreeView::~CPageTreeView() = default;

int CPageTreeView::ItemAt(const QPoint &point) const
{
    return m_model->ItemOf(indexAt(point));
}

void CPageTreeView::mousePressEvent(QMouseEvent *event)
{
    m_pressButton = event->button();
    m_pressPoint = event->position().toPoint();
    m_pressItem = ItemAt(m_pressPoint);
    QTreeView::mousePressEvent(event);
}

void CPageTreeView::mouseMoveEvent(QMouseEvent *event)
{
    const bool held = m_pressButton != Qt::NoButton && (event->buttons() & m_pressButton);
    if (held && m_pressItem && onBeginDrag
        && (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // The press is forgotten before the callback, so a move that arrives while onBeginDrag
        // runs cannot start a second drag; the two copies carry its values over. The base class
        // never sees this move and starts no selection or drag from it.
        const int item = m_pressItem;
        const bool right = m_pressButton == Qt::RightButton;
        m_pressButton = Qt::NoButton;
        m_pressItem = 0;
        onBeginDrag(item, right);
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void CPageTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressButton = Qt::NoButton;
    m_pressItem = 0;
    QTreeView::mouseReleaseEvent(event);
}

void CPageTreeView::SetDropFormat(unsigned format)
{
    m_dropFormat = format;
    // Format 0 turns drops off. The viewport is set as well because it is the widget under the
    // pointer, and it passes its drag events on to the view.
    setAcceptDrops(format != 0);
    viewport()->setAcceptDrops(format != 0);
    setDropIndicatorShown(false);
}

bool CPageTreeView::Offers(const QMimeData *mime) const
{
    return m_dropFormat && mime && mime->hasFormat(VClipboard::MimeType(m_dropFormat));
}

void CPageTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!Offers(event->mimeData())) {
        event->ignore();
        return;
    }
    const int effect = dragEnterEffect ? dragEnterEffect(event->modifiers() & Qt::ControlModifier) : VClipboard::DROPEFFECT_COPY;
    // A plain accept keeps the action set here; acceptProposedAction would put the source's
    // proposal back.
    event->setDropAction(effectToQt(effect));
    event->accept();
}

void CPageTreeView::AutoScroll(const QPoint &point)
{
    // Ten pixels from an edge the tree scrolls by a line.
    const QRect area = viewport()->rect();
    constexpr int margin = 10;
    // In a viewport 200 pixels high bottom() is 199, so a y from 189 on scrolls down and a y up to
    // 10 scrolls up. Each call makes one step at most in each direction.
    if (point.y() >= area.bottom() - margin)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (point.y() <= area.top() + margin)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.x() <= area.left() + margin)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() >= area.right() - margin)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CPageTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!Offers(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // The item is looked up before AutoScroll moves the rows, so it is the one shown under the
    // pointer when the event came.
    if (onDragOver)
        onDragOver(ItemAt(point));
    AutoScroll(point);
    const int effect = dragOverEffect ? dragOverEffect(event->modifiers() & Qt::ShiftModifier) : VClipboard::DROPEFFECT_COPY;
    event->setDropAction(effectToQt(effect));
    event->accept();
}

void CPageTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (onDragLeave)
        onDragLeave();
    event->accept();
}

void CPageTreeView::dropEvent(QDropEvent *event)
{
    if (!Offers(event->mimeData())) {
        event->ignore();
        return;
    }
    // The effect is read before the action becomes IgnoreAction; read afterwards, a move would
    // reach onDrop as a copy. The data object lives only as long as the call.
    if (onDrop) {
        VDataObject data;
        data.Attach(event->mimeData());
        onDrop(data, qtToEffect(event->dropAction()));
    }
    // The source sees no effect: nothing of it is to be removed.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CPageTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    // indexAt works in viewport coordinates, hence the mapping from the screen position.
    const int item = ItemAt(viewport()->mapFromGlobal(event->globalPos()));
    if (item && onContextMenu)
        onContextMenu(item, event->globalPos());
}
