/*
 * Filters the events of a tree view and turns keys, drags and drops into calls on m_modify, which
 * does the copying and pasting. Paste and drop take the same path: SetInsertPos names the
 * receiving item first, and Pasted() is emitted only when the operation succeeds. A drag spans two
 * events: the press remembers the item, and a later move starts the drag from it.
 */
#include "VArchiviBancheDatiTree.h"

#include "VArchiviStartup.h"
#include "VClipboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

VArchiviBancheDatiTree::VArchiviBancheDatiTree(QAbstractItemView *view, unsigned char bancaDati)
    : QObject(view), m_view(view), m_nBancaDati(bancaDati)
{
    // Qt sends keys to the view but mouse and drag events to its viewport, so both need the
    // filter.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->viewport()->setAcceptDrops(true);
}

long VArchiviBancheDatiTree::IdOf(const QModelIndex &item)
{
    // An invalid index, such as the parent of a top-level item, gives 0, and so does a negative
    // id: -5 becomes 0, 7 stays 7.
    return item.isValid() ? qMax(0L, long(item.data(VArchiviBancheDatiModify::IdRole).toLongLong())) : 0;
}

bool VArchiviBancheDatiTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return OnKey(static_cast<QKeyEvent *>(event));
    if (watched == m_view->viewport())
        return OnViewportEvent(event);
    return false;
}

bool VArchiviBancheDatiTree::OnKey(QKeyEvent *event)
{
    const QModelIndex current = m_view->currentIndex();
    if (event->matches(QKeySequence::Copy)) {
        if (current.isValid())
            m_modify.Copy(m_nBancaDati, IdOf(current), IdOf(current.parent()), current.data().toString());
        // Consumed even without a current item, so the view's own copy handling never runs.
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        m_modify.SetInsertPos(m_nBancaDati, m_view->model(), current);
        if (m_modify.Paste())
            emit Pasted();
        return true;
    }
    return false;
}

bool VArchiviBancheDatiTree::OnViewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressAt = mouse->position().toPoint();
        // Another button or a press on empty space leaves m_pressed invalid, and then no move
        // starts a drag. The press still reaches the view, which selects as usual.
        m_pressed = mouse->button() == Qt::LeftButton ? m_view->indexAt(m_pressAt) : QModelIndex();
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || !m_pressed.isValid()
            || (mouse->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        const QModelIndex dragged = m_pressed;
        // Cleared before the drag begins, so one press starts at most one drag.
        m_pressed = QModelIndex();
        m_modify.OnBeginDrag(m_nBancaDati, IdOf(dragged), IdOf(dragged.parent()));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData() && drag->mimeData()->hasFormat(VClipboard::MimeType(VArchiviStartup::s_cfArchivi))) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QPoint at = drop->position().toPoint();
        // Anywhere inside the tree is a place: below the last item is the
        // top level.
        if (!m_view->viewport()->rect().contains(at))
            return false;
        // Below the last item the index is invalid, and that is how SetInsertPos hears of the top
        // level.
        const QModelIndex hit = m_view->indexAt(at);
        m_modify.SetInsertPos(m_nBancaDati, m_view->model(), hit);
        if (m_modify.OnDropEx(drop->mimeData(), hit)) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            emit Pasted();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}
