#include "VColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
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
    int wantedSum = 0, floorSum = 0, widest = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        wantedSum += qMax(wanted[i], floors[i]);
        floorSum += floors[i];
        widest = qMax(widest, wanted[i]);
    }
    if (wantedSum <= room || floorSum >= room)
        return wantedSum <= room ? wanted : floors;
    // Each column gets what it needs up to a common level, never below its
    // floor: the short ones (a date, a type) stay whole and only the longest
    // texts are cut, all to the same width. The level is the highest whose
    // widths fit in the room; what is left goes a pixel each to the columns
    // cut at it.
    const auto at = [&](int level) {
        QList<int> widths(wanted.size());
        for (qsizetype i = 0; i < wanted.size(); ++i)
            widths[i] = qMax(floors[i], qMin(wanted[i], level));
        return widths;
    };
    const auto sum = [](const QList<int> &widths) {
        int total = 0;
        for (int w : widths)
            total += w;
        return total;
    };
    int low = 0, high = widest;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (sum(at(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    QList<int> widths = at(low);
    int left = room - sum(widths);
    for (qsizetype i = 0; i < widths.size() && left > 0; ++i) {
        if (wanted[i] > low && floors[i] <= low) {
            ++widths[i];
            --left;
        }
    }
    return widths;
}

namespace {

// Each shown column's title and its widest cell.
void measure(QTreeView &view, QList<int> &columns, QList<int> &wanted, QList<int> &floors)
{
    QHeaderView *header = view.header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        columns << c;
        floors << header->sectionSizeHint(c);
        // QTreeView hides its own override; the base class offers it.
        wanted << qMax(floors.last(), static_cast<QAbstractItemView &>(view).sizeHintForColumn(c));
    }
}

} // namespace

int VColumnFit::WantedWidth(QTreeView &view)
{
    QList<int> columns, wanted, floors;
    measure(view, columns, wanted, floors);
    int width = 2 * view.frameWidth() + view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    for (int w : wanted)
        width += w;
    return width;
}

void VColumnFit::Fit(QTreeView &view, int spare)
{
    QHeaderView *header = view.header();
    QList<int> columns, wanted, floors;
    measure(view, columns, wanted, floors);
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
