#include "CArticoliSelsPageView.h"
#include "CAssignDataSite.h"
#include "CEmptyHint.h"
#include "CPageControls.h"
#include "CSelectedArtsGridView.h"
#include "PagesTesti_p.h"

#include "CArticoliSelsPage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

CArticoliSelsPageView::CArticoliSelsPageView(CArticoliSelsPage *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_controls(new CPageControls([page](int id) { return page->IsEnabled(id); },
                                   [page](int id) { return page->GetCheck(id); }, this))
    , m_grid(new CSelectedArtsGridView(&page->GetGrid(), this))
{
    using namespace PagesTesti;
    using Page = CArticoliSelsPage;
    m_grid->setObjectName(QStringLiteral("grid6040"));
    // An empty list says what to do: select an element or drag articles here.
    CEmptyHint::Install(m_grid, [page] { return page->GetSite() ? page->GetSite()->AssignedHint() : QString(); });
    // Buttons above, options below: in one row they need more room than a
    // page beside the trees is given, and the last ones were cut.
    auto *row = new QHBoxLayout;
    row->addWidget(m_controls->AddButton(Page::IdShowInBD, MostraInBD, [page] { page->OnShowInBD(); }));
    row->addWidget(m_controls->AddButton(Page::IdApplica, ApplicaFiltrati, [page] { page->OnApplica(); }));
    row->addWidget(m_controls->AddButton(Page::IdAggiungi, AggiungiFiltrati, [page] { page->OnAggiungi(); }));
    row->addStretch(1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_controls->AddCheck(Page::IdUsaTipo, UsaTipo, [page](int c) { page->OnUsaTipo(c); }));
    options->addWidget(m_controls->AddCheck(Page::IdNascondiImporto, NascondiImporto, [page](int c) { page->OnNascondiImporto(c); }));
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addLayout(options);
    layout->addWidget(m_grid, 1);
    connect(page, &CArticoliSelsPage::controlsChanged, m_controls, &CPageControls::Refresh);
    m_controls->Refresh();
}

CArticoliSelsPageView::~CArticoliSelsPageView() = default;
