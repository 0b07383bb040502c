#include "VColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

VColumnFit::VColumnFit(QTreeView *view, int spare)
    : QObject(view), m_view(view), m_viewport(spare >= 0 ? view->viewport() : nullptr), m_spare(spare)
{
    view->installEventFilter(this);
    if (m_viewport)
        m_viewport->installEventFilter(this);
    if (QAbstractItemModel *model = view->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &VColumnFit::FitLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &VColumnFit::FitLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &VColumnFit::FitLater);
    }
}

void VColumnFit::Attach(QTreeView *view, int spare)
{
    if (view)
        new VColumnFit(view, spare);
}

bool VColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Show)
        FitLater();
    // The room changes with the window and with the vertical scroll bar.
    // Only the pointer kept at the start is compared: the viewport's events
    // go on while the view is destroyed.
    else if (m_viewport && watched == m_viewport && event->type() == QEvent::Resize)
        FitLater();
    return QObject::eventFilter(watched, event);
}

void VColumnFit::FitLater()
{
    // Rows come in bursts: one fit once they are all in.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        Fit(*m_view, m_spare);
    });
}

QList<int> VColumnFit::Share(const QList<int> &wanted, const QList<int> &floors, int room)
{
    int wantedSum = 0, floorSum = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        wantedSum += wanted[i];
        floorSum += floors[i];
    }
    if (wantedSum <= room || floorSum >= room || wantedSum <= floorSum)
        return wantedSum <= room ? wanted : floors;
    QList<int> widths(wanted.size());
    int used = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        used += widths[i] = floors[i] + int(qint64(wanted[i] - floors[i]) * (room - floorSum) / (wantedSum - floorSum));
    widths.last() += room - used; // what rounding left
    return widths;
}

void VColumnFit::Fit(QTreeView &view, int spare)
{
    QHeaderView *header = view.header();
    QList<int> columns, wanted, floors;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        columns << c;
        floors << header->sectionSizeHint(c);
        // QTreeView hides its own override; the base class offers it.
        wanted << qMax(floors.last(), static_cast<QAbstractItemView &>(view).sizeHintForColumn(c));
    }
    const int room = view.viewport()->width();
    QList<int> widths = Share(wanted, floors, room);
    if (const qsizetype at = columns.indexOf(spare); at >= 0) {
        int used = 0;
        for (int w : widths)
            used += w;
        widths[at] += qMax(0, room - used);
    }
    for (qsizetype i = 0; i < columns.size(); ++i)
        header->resizeSection(columns[i], widths[i]);
}
