#include "DemoFilterSplit.h"

#include "VColumnFit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// Shares the splitter's width between the pane's names and the grid's
// columns by what each needs (the grid of a few rows does not keep room the
// names want), each keeping its floor. Shared again when the window's size
// changes, until the user moves the bar.
class ShareByNeed : public QObject {
public:
    ShareByNeed(QSplitter *split, QTreeView *pane, QTreeView *grid, int paneFloor)
        : QObject(split), m_split(split), m_pane(pane), m_grid(grid), m_paneFloor(paneFloor)
    {
        split->installEventFilter(this);
        connect(split, &QSplitter::splitterMoved, this, [this] { m_user = true; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_split && !m_user && !m_pending && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                Share();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Share()
    {
        if (!m_split->isVisible())
            return;
        const int room = m_split->width() - m_split->handleWidth();
        // QTreeView hides its own override; the base class offers it.
        const int pane = static_cast<QAbstractItemView *>(m_pane)->sizeHintForColumn(0) + 2 * m_pane->frameWidth() +
                         m_pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pane);
        const int grid = VColumnFit::WantedWidth(*m_grid);
        m_split->setSizes(VColumnFit::Share({pane, grid}, {m_paneFloor, kGridFloor}, room));
    }

    static constexpr int kGridFloor = 200;
    QSplitter *m_split;
    QTreeView *m_pane;
    QTreeView *m_grid;
    int m_paneFloor;
    bool m_user = false;
    bool m_pending = false;
};

} // namespace

void DemoFilterSplit(QWidget *owner, QTreeView *pane, QTreeView *grid, int paneWidth)
{
    auto *split = new QSplitter;
    split->addWidget(pane);
    split->addWidget(grid);
    split->setStretchFactor(1, 1);
    split->setSizes({paneWidth, 2 * paneWidth});
    new ShareByNeed(split, pane, grid, paneWidth);
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    grid->setFocus();
}
