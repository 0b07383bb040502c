#include "CFindPP.h"
#include "CFindResultsModel.h"

#include "CFindPage.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The widest a column other than the item's text grows to fit its rows.
constexpr int kWidestColumn = 260;
}

CFindPP::CFindPP(CFindPage *page, QWidget *parent)
    : QWidget(parent), m_page(page)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_criteria = new QGridLayout;
    top->addLayout(m_criteria, 1);
    m_trova = new QPushButton(this);
    m_trova->setObjectName(QStringLiteral("trovaButton"));
    m_trova->setAutoDefault(false);
    top->addWidget(m_trova, 0, Qt::AlignTop);
    layout->addLayout(top);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("resultsList"));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setIconSize(QSize(16, 16));
    // A cut text keeps its start, as a reader scans it; the tip has it whole.
    m_list->setTextElideMode(Qt::ElideRight);
    m_model = new CFindResultsModel(page, this);
    m_list->setModel(m_model);
    const QList<int> widths = page->GetWidths();
    for (int c = 0; c < widths.size(); ++c)
        m_list->header()->resizeSection(c, qMax(widths.at(c), m_list->header()->sectionSizeHint(c)));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(page->GetTextColumn(), QHeaderView::Stretch);
    // Rows come in batches while the search runs: the columns are fitted
    // once per turn of the event loop, to what the list shows by then.
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, &CFindPP::FitColumns);
    connect(m_model, &QAbstractItemModel::rowsInserted, &m_fitTimer, qOverload<>(&QTimer::start));
    // The widths follow the texts, whatever the list's width was when the
    // last rows came: a list that grows or shrinks is fitted again.
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list, 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 0); // running without a known end
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(10);
    // Hidden, it keeps its place: the list does not jump when a search starts.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    layout->addWidget(m_progress);

    connect(m_trova, &QPushButton::clicked, this, &CFindPP::OnTrova);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_page && index.isValid())
            m_page->OnDblclkList(index.row());
    });
    connect(page, &CFindPage::Changed, this, &CFindPP::UpdateControls);
}

CFindPP::~CFindPP() = default;

void CFindPP::SetSearchField(QWidget *field)
{
    m_searchField = field;
}

void CFindPP::UpdateControls()
{
    if (!m_page)
        return;
    m_trova->setText(m_page->GetTrovaText());
    m_trova->setEnabled(m_page->IsTrovaEnabled());
    m_progress->setVisible(m_page->IsProgressVisible());
}

void CFindPP::FitColumns()
{
    // Every column but the item's text shows its contents whole, up to a
    // cap that keeps a long archive path from taking the row; the text
    // column, stretched, takes what is left, never less than two fifths of
    // the list: where that is short, the widest columns give way first,
    // down to their usual widths. Cut texts lose their end; the tip shows
    // them whole.
    if (!m_page)
        return;
    QHeaderView *header = m_list->header();
    const QAbstractItemView *view = m_list;
    const int text = m_page->GetTextColumn();
    const QList<int> usual = m_page->GetWidths();
    QList<int> sizes(header->count(), 0);
    QList<int> floors(header->count(), 0);
    int others = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (c == text)
            continue;
        floors[c] = std::max(usual.value(c), header->sectionSizeHint(c));
        sizes[c] = std::min(std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c)), kWidestColumn);
        others += sizes[c];
    }
    int excess = others + std::max(usual.value(text), m_list->viewport()->width() * 2 / 5) - m_list->viewport()->width();
    while (excess > 0) {
        int widest = -1;
        for (int c = 0; c < sizes.size(); ++c)
            if (c != text && sizes[c] > floors[c] && (widest < 0 || sizes[c] > sizes[widest]))
                widest = c;
        if (widest < 0)
            break;
        --sizes[widest];
        --excess;
    }
    for (int c = 0; c < header->count(); ++c)
        if (c != text)
            header->resizeSection(c, sizes[c]);
}

bool CFindPP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize && m_model->rowCount() > 0)
        m_fitTimer.start();
    return QWidget::eventFilter(watched, event);
}

void CFindPP::OnTrova()
{
    if (!m_page)
        return;
    if (m_page->GetState() == CFindPage::stateIdle && !TakeValues())
        return;
    m_page->OnTrova();
}

void CFindPP::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a criterion Enter searches, as the button would; a search
        // already running goes on. Neither key closes the dialog.
        if (!m_list->hasFocus() && m_trova->isEnabled() && m_page && m_page->GetState() == CFindPage::stateIdle)
            OnTrova();
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept(); // neither closes the dialog nor reaches it
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
