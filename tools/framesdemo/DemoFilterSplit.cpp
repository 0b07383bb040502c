#include "DemoFilterSplit.h"

#include <QHBoxLayout>
#include <QSplitter>

void DemoFilterSplit(QWidget *owner, QWidget *pane, QWidget *grid, int paneWidth)
{
    auto *split = new QSplitter;
    split->addWidget(pane);
    split->addWidget(grid);
    split->setStretchFactor(1, 1);
    split->setSizes({paneWidth, 2 * paneWidth});
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    grid->setFocus();
}
