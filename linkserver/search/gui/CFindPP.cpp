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
constexpr int kNarrowColumn = 100;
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
    // Rows of one code differ at their ends (the archive's name, the price
    // table's year): a cut text keeps both ends; the tooltip has it whole.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_model = new CFindResultsModel(page, this);
    m_list->setModel(m_model);
    const QList<int> widths = page->GetWidths();
    for (int c = 0; c < widths.size(); ++c)
        m_list->header()->resizeSection(c, qMax(widths.at(c), m_list->header()->sectionSizeHint(c)));
    m_list->header()->setStretchLastSection(true);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
        if (first == 0)
            FitColumns();
    });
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
    // The first rows widen the narrow columns (numbers, codes, prices) that
    // cut them, up to twice their width; long texts keep theirs.
    const QList<int> widths = m_page ? m_page->GetWidths() : QList<int>();
    QHeaderView *header = m_list->header();
    const int last = int(widths.size()) - 1;
    for (int c = 0; c < last; ++c) {
        if (widths.at(c) > kNarrowColumn)
            continue;
        const int before = header->sectionSize(c);
        m_list->resizeColumnToContents(c);
        header->resizeSection(c, qBound(before, header->sectionSize(c), qMax(before, 2 * widths.at(c))));
    }
    // Room left of the list's width goes to the texts that are cut, the
    // later columns first; the last column, which fills the rest, keeps what
    // its own texts need.
    const QAbstractItemView *view = m_list;
    int spare = m_list->viewport()->width() - std::max({widths.value(last), header->sectionSizeHint(last), view->sizeHintForColumn(last)});
    for (int c = 0; c < last; ++c)
        spare -= header->sectionSize(c);
    for (int c = last - 1; c >= 0 && spare > 0; --c) {
        if (widths.at(c) <= kNarrowColumn)
            continue;
        const int size = header->sectionSize(c);
        const int wanted = qMin(view->sizeHintForColumn(c), size + spare);
        if (wanted > size) {
            header->resizeSection(c, wanted);
            spare -= wanted - size;
        }
    }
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
