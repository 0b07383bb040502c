/*
 * Wires a page of assigned items to its buttons, its option and its tree. The widgets hold no
 * rules of their own: each click, drop and menu choice goes to the page, and the controls ask the
 * page by id whether they are enabled or checked. Refresh repeats those questions, after a menu
 * command and whenever the page signals controlsChanged.
 */
#include "CTreeSelsPageView.h"
#include "CAssignDataSite.h"
#include "CEmptyHint.h"
#include "CPageControls.h"
#include "PagesTesti_p.h"

#include "CTreeSelsPage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

CTreeSelsPageView::CTreeSelsPageView(CTreeSelsPage *page, CPageTreeView::Images images, int treeId, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_controls(new CPageControls([page](int id) { return page->IsEnabled(id); },
                                   [page](int id) { return page->GetCheck(id); }, this))
    , m_tree(new CPageTreeView(page->GetModel(), std::move(images), this))
{
    using namespace PagesTesti;
    using Page = CTreeSelsPage;
    m_tree->setObjectName(QStringLiteral("tree%1").arg(treeId));
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setRootIsDecorated(false);
    // The format comes from the page, so the tree takes only the kind of item this page can
    // assign.
    m_tree->SetDropFormat(page->GetFormat());
    // An empty list says what to do: select an element or drag items here.
    CEmptyHint::Install(m_tree, [page] { return page->GetSite() ? page->GetSite()->AssignedHint() : QString(); });
    m_tree->dragEnterEffect = &CTreeSelsPage::DragEnterEffect;
    m_tree->dragOverEffect = &CTreeSelsPage::DragOverEffect;
    m_tree->onDragOver = [page](int item) { page->OnDragOver(item); };
    m_tree->onDragLeave = [page] { page->OnDragLeave(); };
    m_tree->onDrop = [page](VDataObject &data, int effect) { page->OnDrop(data, effect); };
    m_tree->onContextMenu = [this](int item, const QPoint &screen) {
        // The menu is deleted when the function ends, not kept until its parent goes. The chosen
        // action belongs to it, so its command is read before that.
        std::unique_ptr<QMenu> menu(CreateItemMenu(this));
        const QAction *chosen = menu->exec(screen);
        // A dismissed menu is reported as command 0, so the page hears of the end of each menu,
        // chosen or not.
        m_page->OnContextMenu(item, chosen ? chosen->data().toInt() : 0);
        m_controls->Refresh();
    };
    // Buttons above, options below: in one row they need more room than a
    // page beside the trees is given, and the last ones were cut.
    auto *row = new QHBoxLayout;
    row->addWidget(m_controls->AddButton(Page::IdShowInBD, MostraInBD, [page] { page->OnShowInBD(); }));
    row->addWidget(m_controls->AddButton(Page::IdApplica, ApplicaFiltrati, [page] { page->OnApplica(); }));
    row->addWidget(m_controls->AddButton(Page::IdAggiungi, AggiungiFiltrati, [page] { page->OnAggiungi(); }));
    row->addStretch(1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_controls->AddCheck(Page::IdUsaTipo, UsaTipo, [page](int c) { page->OnUsaTipo(c); }));
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addLayout(options);
    // The stretch gives the tree the height that the two rows leave over.
    layout->addWidget(m_tree, 1);
    connect(page, &CTreeSelsPage::controlsChanged, m_controls, &CPageControls::Refresh);
    // The first refresh comes after all controls are added, so that each starts in the state the
    // page gives.
    m_controls->Refresh();
}

CTreeSelsPageView::~CTreeSelsPageView() = default;

QMenu *CTreeSelsPageView::CreateItemMenu(QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menu151"));
    // The command number travels as the action's data and is what the context menu handler passes
    // to the page, so an entry added without it would count as no choice.
    menu->addAction(PagesTesti::Testo(PagesTesti::MenuElimina))->setData(int(CTreeSelsPage::CmdElimina));
    menu->addAction(PagesTesti::Testo(PagesTesti::MenuEliminaTutti))->setData(int(CTreeSelsPage::CmdEliminaTutti));
    return menu;
}
