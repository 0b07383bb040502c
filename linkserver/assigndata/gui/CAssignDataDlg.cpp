#include "CAssignDataDlg.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataDetails.h"
#include "CAssignDataDlgSite.h"
#include "CAssignDataIcons.h"
#include "CAssignDataInputHold.h"
#include "CAssignDataPages.h"
#include "CAssignDataPlugins.h"
#include "CMarkupStatic.h"
#include "CNoThreadText.h"
#include "CShortcutPaneElems.h"
#include "CTreeCtrlElementi.h"
#include "CTreeFindDlg.h"

#include "VAddressRoom.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"

#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VCommandIcons.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VShortcutBar.h"

#include "VDockingPaneManagerLayout.h"
#include "VWindowPlacement.h"
#include "VPrompt.h"
#include "VRegistry.h"

#include <QAction>
#include <QLoggingCategory>
#include <QScreen>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcAssignDlg, "lumo.assigndata")

namespace {

using namespace AssignDataTesti;

// "The window closes and the elements' file stays as it was", after what
// kept the elements from opening.
constexpr int kNonAperto = 6165;

// The archive type whose page each page pane shows.
int typeOfPage(long pane)
{
    switch (pane) {
    case CAssignDataDlg::PaneArticoli: return 0;
    case CAssignDataDlg::PaneCapitolati: return 4;
    case CAssignDataDlg::PaneSicurezza: return 5;
    case CAssignDataDlg::PaneManutenzione: return 7;
    default: return -1;
    }
}

// The page pane of an archive type; 0 for a type without a page.
long pageOfType(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 2: return CAssignDataDlg::PaneArticoli;
    case 4: return CAssignDataDlg::PaneCapitolati;
    case 5: return CAssignDataDlg::PaneSicurezza;
    case 7: return CAssignDataDlg::PaneManutenzione;
    default: return 0;
    }
}

// A pane that waits for the part of the program that fills it.
QWidget *placeholder(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

void collapseRecursively(QTreeView *tree, const QModelIndex &top)
{
    QAbstractItemModel *model = tree->model();
    std::vector<QModelIndex> pending{top};
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        if (!tree->isExpanded(index))
            continue;
        tree->collapse(index);
        for (int r = 0; r < model->rowCount(index); ++r)
            pending.push_back(model->index(r, 0, index));
    }
}

} // namespace

CAssignDataDlg::CAssignDataDlg(CLumoServerApp *app, const QString &path, QWidget *parent)
    : VResizableDialog(parent)
    , m_model(app, path)
{
    // The file is read while the windows are built; Load takes it. Not
    // under a limit on the address space: the reading would take the room
    // that building the windows needs, and Qt cannot undo a widget left
    // half-made by a failed allocation. Load then reads it itself.
    if (!VAddressRoom::IsLimited())
        m_model.ReadAhead();
    setObjectName(QStringLiteral("CAssignDataDlg"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(Testo(Titolo));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    SetPlacementName(PlacementName());
    CAssignDataIcons::RegisterCommands();
    resize(FirstSize(screen() ? screen()->availableGeometry() : QRect()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    CreateToolBar();
    layout->addWidget(m_toolBar);
    m_frame = new QMainWindow(this);
    // A main window is a window of its own unless told otherwise.
    m_frame->setWindowFlags(Qt::Widget);
    m_frame->setObjectName(QStringLiteral("workArea"));
    layout->addWidget(m_frame, 1);
    m_frame->installEventFilter(this);
    auto *bottom = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_ok = new QPushButton(Testo(Ok), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(Testo(Annulla), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Enter must not press a button.
    for (QPushButton *b : {m_ok, m_cancel})
        b->setAutoDefault(false);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &CAssignDataDlg::OnButtonOk);
    connect(m_cancel, &QPushButton::clicked, this, &CAssignDataDlg::OnButtonCancel);
    bottom->addWidget(m_progress, 1);
    bottom->addSpacing(12);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);

    // The pages exist before any pane asks for their windows.
    m_pagesSite = std::make_unique<CAssignDataDlgSite>(*this);
    m_articlePages = std::make_unique<CAssignDataPages>(m_pagesSite.get());
    // The filter window exists before any archive opens, even while a saved
    // layout keeps its pane closed; the pane takes it when it first shows.
    if (CAssignDataPlugins::Instance().filters)
        CreatePaneWindow(PaneFiltri);
    CreatePanes();
    connect(&m_model, &CAssignDataModel::elemsChanged, this, &CAssignDataDlg::InvalidateElemTree);
}

CAssignDataDlg::~CAssignDataDlg()
{
    // The panes give their windows back; the pages' frames go with the pages.
    m_findAll.reset();
    if (m_host)
        m_host->DestroyPanes();
    // The filter pane goes before the filters it shows.
    delete m_elementFilters.data();
    m_pages.clear();
    m_filters.reset();
    // The pages go after every window that shows them.
    m_articlePages.reset();
    m_pagesSite.reset();
}

void CAssignDataDlg::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_label = new QLabel(Testo(StrutturaElementi), m_toolBar);
    m_label->setObjectName(QStringLiteral("labelStruttura"));
    m_label->setContentsMargins(4, 0, 6, 0);
    m_toolBar->addWidget(m_label);
    m_combo = new QComboBox(m_toolBar);
    m_combo->setObjectName(QStringLiteral("groupingCombo"));
    m_combo->setMinimumWidth(180);
    m_combo->addItems(CAssignDataModel::GroupingNames());
    m_combo->setCurrentIndex(-1);
    m_toolBar->addWidget(m_combo);
    connect(m_combo, &QComboBox::activated, this, &CAssignDataDlg::OnSelchangeStruttura);
    const int groups[][4] = {{CmdExpand, CmdCollapse, CmdExpandAll, CmdCollapseAll},
                             {CmdFindInTree, CmdFindAll, 0, 0},
                             {CmdOpenArchivio, CmdRefreshArchivi, 0, 0}};
    for (const auto &group : groups) {
        m_toolBar->addSeparator();
        for (int id : group) {
            if (!id)
                continue;
            QAction *action = m_toolBar->addAction(VCommandIcons::Icon(id), Testo(id));
            action->setToolTip(Testo(id));
            VCmdRouter::SetCommandId(action, id);
            // A toolbar button leaves the focus where it was: the commands
            // act on the tree that has it.
            if (QWidget *button = m_toolBar->widgetForAction(action))
                button->setFocusPolicy(Qt::NoFocus);
            connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id, nullptr); });
        }
    }
}

void CAssignDataDlg::CreatePanes()
{
    m_host = new VDockPaneHost(m_frame);
    m_host->SetSink(this);
    m_host->SetClientHidden(true);
    VDockPane *filtriElementi = m_host->CreatePane(PaneFiltriElementi, QSize(240, 100), 0);
    filtriElementi->SetTitle(Testo(FiltriElementi));
    filtriElementi->SetOptions(37 & 7);
    VDockPane *bar = m_host->CreatePane(PaneShortcutBar, QSize(290, 100), 1, filtriElementi);
    bar->SetOptions(47 & 7);
    VDockPane *filtri = m_host->CreatePane(PaneFiltri, QSize(230, 100), 1, bar);
    filtri->SetTitle(Testo(Filtri));
    filtri->SetOptions(37 & 7);
    VDockPane *previous = filtri;
    VDockPane *first = nullptr;
    const int titles[] = {PaginaArticoli, PaginaCapitolati, PaginaSicurezza, PaginaManutenzione};
    for (long id = PaneArticoli; id <= PaneManutenzione; ++id) {
        VDockPane *page = m_host->CreatePane(id, QSize(420, 100), 1, previous);
        page->SetTitle(Testo(titles[id - PaneArticoli]));
        page->SetOptions(7);
        connect(page, &QDockWidget::visibilityChanged, this, [this, id](bool visible) {
            if (!visible)
                return;
            const bool changed = std::exchange(m_frontPage, id) != id;
            OnPageShown(id);
            // A page that needs less room than the price list's grids
            // lends it to the panes beside it, and takes it back.
            if (changed && isVisible() && !m_bLoading)
                QTimer::singleShot(0, this, [this] { FitPaneWidths(false); });
        });
        if (first)
            m_host->AttachPane(page, first);
        else
            first = page;
        previous = page;
    }
    VDockPane *dettagli = m_host->CreatePane(PaneDettagli, QSize(280, 100), 1);
    dettagli->SetTitle(Testo(Dettagli));
    dettagli->SetOptions(45 & 7);
    // Windows that leave their panes stay with the dialog, which frees them.
    for (VDockPane *pane : m_host->GetPanes()) {
        pane->SetContentHome(this);
        // The minimum goes on the pane's window (below): the pane's own
        // carries its first width only.
        if (const int maximum = MaximumPaneWidth(pane->GetID()))
            pane->setMaximumWidth(maximum);
    }
    // A saved arrangement replaces the one above.
    QByteArray state;
    if (VDockingPaneManagerLayout::Load(LayoutName(), kLayoutVersion, state))
        m_host->RestoreState(state, kLayoutVersion);
    else
        m_bFitPanes = true;
    // No archive is open yet: no filter to show.
    CollapseFilters(!m_filters || !m_filters->HasFilterView());
    // The price-list page is the front tab.
    for (long id : {PaneManutenzione, PaneCapitolati, PaneSicurezza, PaneArticoli}) {
        if (VDockPane *page = m_host->FindPane(id))
            m_host->SelectPane(page);
    }
}

void CAssignDataDlg::showEvent(QShowEvent *event)
{
    VResizableDialog::showEvent(event);
    // After the panes have taken their first places: the default widths,
    // or a saved arrangement checked against this screen.
    const bool defaults = m_bFitPanes;
    m_bFitPanes = false;
    QTimer::singleShot(0, this, [this, defaults] {
        // A restored arrangement shows the filter pane again.
        CollapseFilters(!m_filters || !m_filters->HasFilterView());
        PlaceFloatingPanes();
        // The widths go on once a folded filter pane has handed its room
        // to its neighbours, which would otherwise undo them.
        QTimer::singleShot(0, this, [this, defaults] { FitPanesOnShow(defaults); });
    });
}

void CAssignDataDlg::FitPanesOnShow(bool defaults)
{
    // While the file loads the trees are still empty: the widths of the
    // panes that show their names wait for them.
    if (m_bLoading) {
        m_bFitAfterLoad = true;
        m_bFitDefaults = defaults;
        return;
    }
    FitPaneWidths(defaults);
    // The panes' first widths may have pushed the window past the
    // screen's edge; once they have settled it comes back whole.
    QTimer::singleShot(0, this, &CAssignDataDlg::FitToScreen);
}

void CAssignDataDlg::setVisible(bool visible)
{
    // The stored placement is made to fit this screen with room for the
    // frame that the window manager adds once the window shows.
    if (visible && !m_bPlaced && !isVisible()) {
        m_bPlaced = true;
        if (RestorePlacement() && screen() && !isMaximized())
            setGeometry(FitFramed(geometry(), screen()->availableGeometry(), FrameRoom(QMargins()),
                                  minimumSizeHint().expandedTo(minimumSize())));
    }
    VResizableDialog::setVisible(visible);
}

void CAssignDataDlg::FitToScreen()
{
    QScreen *s = screen();
    // An offscreen window has no screen that a person sees to keep to.
    if (!s || isMaximized() || isFullScreen() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    const QRect fitted = FitFramed(inner, s->availableGeometry(), FrameRoom(known), minimumSizeHint());
    if (fitted != inner)
        setGeometry(fitted);
}

QMargins CAssignDataDlg::FrameRoom(const QMargins &known)
{
    // Borders of a few pixels and a title bar as tall as the larger
    // desktops draw it.
    const QMargins usual(8, 40, 8, 8);
    return QMargins(qMax(known.left(), usual.left()), qMax(known.top(), usual.top()),
                    qMax(known.right(), usual.right()), qMax(known.bottom(), usual.bottom()));
}

QRect CAssignDataDlg::FitFramed(const QRect &inner, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    return VWindowPlacement::Fit(inner, available, frame, minimum);
}

bool CAssignDataDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A new size of the window shares the work area out again, once.
    if (watched == m_frame && event->type() == QEvent::Resize && isVisible() && !m_bShareWidths) {
        m_bShareWidths = true;
        QTimer::singleShot(0, this, [this] {
            m_bShareWidths = false;
            FitPaneWidths(false);
        });
    }
    return VResizableDialog::eventFilter(watched, event);
}

QSize CAssignDataDlg::FirstSize(const QRect &available)
{
    const QSize natural(1600, 780);
    if (!available.isValid())
        return natural;
    return natural.boundedTo(available.marginsRemoved(FrameRoom(QMargins())).size());
}

int CAssignDataDlg::MinimumPaneWidth(long id)
{
    switch (id) {
    case PaneFiltriElementi:
    case PaneFiltri: return 140;
    case PaneShortcutBar: return 200;
    case PaneDettagli: return 150;
    case PaneArticoli:
    case PaneCapitolati:
    case PaneSicurezza:
    case PaneManutenzione: return 280;
    default: return 0;
    }
}

int CAssignDataDlg::MaximumPaneWidth(long id)
{
    // The filters and the details hold short texts: the room they do not
    // need goes to the trees and the pages.
    switch (id) {
    case PaneFiltriElementi:
    case PaneFiltri: return 320;
    case PaneDettagli: return 380;
    default: return 0;
    }
}

int CAssignDataDlg::WantedPaneWidth(long id) const
{
    QAbstractItemView *view = nullptr;
    if (id == PaneFiltriElementi) {
        view = qobject_cast<QAbstractItemView *>(m_elementFilters.data());
    } else if (id == PaneFiltri && m_filtersWindow) {
        for (QAbstractItemView *shown : m_filtersWindow->findChildren<QAbstractItemView *>())
            if (shown->isVisibleTo(m_filtersWindow))
                view = shown;
    } else if (id == PaneShortcutBar && m_pane) {
        // The archives' names and the elements' labels opened out so far.
        return qMax(WantedViewWidth(id, m_pane->GetArchiveTree()), WantedViewWidth(id, m_pane->GetElementTree()));
    } else if (typeOfPage(id) >= 0) {
        return WantedPageWidth(id);
    }
    return WantedViewWidth(id, view);
}

int CAssignDataDlg::WantedViewWidth(long id, QAbstractItemView *view) const
{
    return view ? PaneWidthFor(id, view, view->sizeHintForColumn(0)) : 0;
}

int CAssignDataDlg::PaneWidthFor(long id, QAbstractItemView *view, int content) const
{
    VDockPane *pane = m_host ? m_host->FindPane(id) : nullptr;
    if (!view || !pane)
        return 0;
    // What the pane draws around its view: its margins and whatever holds
    // the view inside it.
    const int around = view->isVisible() ? qMax(0, pane->width() - view->width()) : 0;
    // The content with the view's frame and its upright scroll bar.
    return content + 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + around;
}

int CAssignDataDlg::WantedPageWidth(long id) const
{
    // The price list's grids show up to the quantity in their width.
    if (id == PaneArticoli)
        return kPageWidth;
    // A tree family's page: its buttons and its trees' names, as far as
    // the price list's width.
    CAssignDataPage *page = GetPage(id);
    QWidget *frame = page ? page->GetFrame() : nullptr;
    int wanted = MinimumPaneWidth(id);
    if (!frame)
        return wanted;
    wanted = qMax(wanted, frame->minimumSizeHint().width());
    for (QTreeView *tree : frame->findChildren<QTreeView *>())
        if (tree->isVisibleTo(frame))
            wanted = qMax(wanted, WantedViewWidth(id, tree));
    // The pages' tabs show their names whole.
    for (QTabBar *tabs : m_frame->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly))
        if (tabs->isVisible() && tabs->count() == PaneManutenzione - PaneArticoli + 1)
            wanted = qMax(wanted, tabs->sizeHint().width());
    return qMin(wanted, kPageWidth);
}

void CAssignDataDlg::PlaceFloatingPanes()
{
    QScreen *s = screen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    for (VDockPane *pane : m_host->GetPanes()) {
        if (!pane->isFloating())
            continue;
        // A pane left on a larger screen comes back whole onto this one.
        pane->setGeometry(VWindowPlacement::Fit(pane->geometry(), available, pane->minimumSizeHint()));
    }
}

void CAssignDataDlg::FitPaneWidths(bool defaults)
{
    struct Width {
        long id;
        int width;
        // Which room goes first when the window is too narrow: the
        // details', then the archive names', then the filters' names'.
        int giveStage;
    };
    // Left to right.
    const Width sides[] = {{PaneFiltriElementi, 170, 2}, {PaneShortcutBar, 300, 1}, {PaneFiltri, 140, 2}, {PaneDettagli, 200, 0}};
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, m_frame);
    QList<QDockWidget *> docks;
    QList<int> widths;
    QList<int> minimums;
    QList<int> stages;
    for (const Width &side : sides) {
        VDockPane *pane = m_host->FindPane(side.id);
        if (!pane || pane->isFloating() || !pane->isVisible())
            continue;
        int minimum = MinimumPaneWidth(side.id);
        // The elements of a type are told apart by their ids: the element
        // tree never gets less than shows them.
        if (side.id == PaneShortcutBar && m_pane)
            minimum = qMax(minimum, PaneWidthFor(side.id, m_pane->GetElementTree(), m_pane->GetElementTree()->IdsWidth()));
        const int maximum = MaximumPaneWidth(side.id);
        // A pane squeezed by a smaller window grows back to its default
        // width first (for the filters and the archives: as wide as their
        // names); one the user made wider keeps its width.
        const int wanted = qMax(side.width, WantedPaneWidth(side.id));
        int width = defaults ? wanted : qMax(pane->width(), wanted);
        width = qMax(width, minimum);
        if (maximum)
            width = qMin(width, maximum);
        docks << pane;
        widths << width;
        minimums << minimum;
        stages << side.giveStage;
    }
    VDockPane *page = m_host->FindPane(PaneArticoli);
    if (!page || page->isFloating())
        page = nullptr;
    const int room = m_frame->width() - separator * int(docks.size() + (page ? 1 : 0));
    const int pageMinimum = page ? MinimumPaneWidth(PaneArticoli) : 0;
    // The pages keep what the one in front needs (the price list's grids
    // more than the other families' trees), the side panes the rest.
    const int pageWanted = page ? WantedPaneWidth(m_frontPage) : 0;
    int used = 0;
    for (int w : widths)
        used += w;
    // Too narrow: the side panes give up what they have above their
    // minimum, stage by stage and in proportion within a stage, before the
    // pages go below the width their grids need to show an article's
    // quantity; then below their minimum.
    int excess = used + pageWanted - room;
    for (int stage = 0; stage <= 2 && excess > 0; ++stage) {
        int spare = 0;
        for (qsizetype i = 0; i < widths.size(); ++i)
            if (stages[i] == stage)
                spare += widths[i] - minimums[i];
        const int owed = qMin(excess, spare);
        for (qsizetype i = 0; i < widths.size() && spare > 0; ++i) {
            if (stages[i] != stage)
                continue;
            const int give = qMin(widths[i] - minimums[i], int(qint64(owed) * (widths[i] - minimums[i]) / spare + 1));
            widths[i] -= give;
            used -= give;
            excess -= give;
        }
    }
    if (page) {
        docks << page;
        widths << qMax(pageMinimum, room - used);
    }
    m_frame->resizeDocks(docks, widths, Qt::Horizontal);
}

long CAssignDataDlg::OnDockPaneNotify(unsigned code, VDockPaneEvent &event)
{
    if (code != VDockPaneEvent::WindowAsked || !event.pane)
        return 0;
    if (QWidget *window = CreatePaneWindow(event.pane->GetID())) {
        window->setMinimumWidth(MinimumPaneWidth(event.pane->GetID()));
        event.pane->AttachContent(window);
    }
    return 1;
}

QWidget *CAssignDataDlg::CreatePaneWindow(long id)
{
    switch (id) {
    case PaneFiltriElementi:
        if (!m_elementFilters) {
            auto *view = new VFilterView;
            view->setObjectName(QStringLiteral("elementFilters"));
            view->GetModel()->m_bShowHideFilters = 0;
            // The pane tells the dialog when a filter changed.
            view->SetSite(this);
            m_model.GetFiltri().SetView(view->GetModel());
            m_elementFilters = view;
        }
        return m_elementFilters;
    case PaneShortcutBar: {
        if (m_shortcutBar)
            return m_shortcutBar;
        m_shortcutBar = new VShortcutBar;
        m_shortcutBar->setObjectName(QStringLiteral("shortcutBar"));
        m_shortcutBar->Model().AddItem({130, Testo(Sezioni), Testo(Sezioni), 0});
        m_shortcutBar->Model().Select(130);
        const int lines = VRegistry().GetProfileInt(ShortcutBarStateName(), QStringLiteral("ExpandedLines"), 5);
        m_shortcutBar->Model().SetExpandedLines(lines);
        m_shortcutBar->Rebuild();
        m_pane = new CShortcutPaneElems(*this);
        m_shortcutBar->SetClient(m_pane);
        CTreeCtrlElementi *elementi = m_pane->GetElementTree();
        elementi->setModel(m_model.GetElemModel());
        connect(elementi->selectionModel(), &QItemSelectionModel::currentChanged, this, &CAssignDataDlg::OnElemSelChanged);
        // Rows opened out later than the widths were shared may need more
        // room for their ids (a price list opened first took it).
        connect(elementi, &QTreeView::expanded, this, &CAssignDataDlg::OnElemExpanded);
        QTreeView *archivi = m_pane->GetArchiveTree();
        archivi->setModel(m_model.GetArchivi());
        connect(archivi->selectionModel(), &QItemSelectionModel::currentChanged, this, &CAssignDataDlg::ShowArchivioDetails);
        return m_shortcutBar;
    }
    case PaneFiltri:
        if (!m_filtersWindow) {
            if (CAssignDataPlugins::Instance().filters)
                m_filters = CAssignDataPlugins::Instance().filters(*this);
            m_filtersWindow = m_filters ? m_filters->GetWindow() : placeholder(Testo(NessunFiltro), QStringLiteral("moduleFilters"));
        }
        return m_filtersWindow;
    case PaneArticoli:
    case PaneCapitolati:
    case PaneSicurezza:
    case PaneManutenzione: {
        auto &page = m_pages[id];
        if (!page && CAssignDataPlugins::Instance().page)
            page = CAssignDataPlugins::Instance().page(*this, id);
        QWidget *window = page ? page->GetFrame() : nullptr;
        if (!window)
            window = placeholder(QString(), QStringLiteral("page%1").arg(id));
        if (page && m_pane) {
            ShowElemDetails();
            ShowArchivioDetails();
        }
        return window;
    }
    case PaneDettagli:
        if (!m_detail) {
            m_detail = new CMarkupStatic;
            m_detail->setObjectName(QStringLiteral("detailView"));
        }
        return m_detail;
    default:
        return nullptr;
    }
}

void CAssignDataDlg::Load()
{
    m_bLoading = true;
    try {
        LoadElements();
    } catch (const std::bad_alloc &) {
        m_bLoading = false;
        OutOfMemory();
        return;
    } catch (const std::system_error &e) {
        // A thread of the reading could not start: the user is told which
        // limit it met.
        m_bLoading = false;
        NoThread(e.code().value());
        return;
    }
    m_bLoading = false;
    qCInfo(lcAssignDlg).noquote() << QStringLiteral("AssignDataToElems: the dialog shows the %1 elements of its file")
                                         .arg(std::as_const(m_model).GetContent().elementi.size());
    // The panes' first widths waited for the names they show.
    if (std::exchange(m_bFitAfterLoad, false))
        QTimer::singleShot(0, this, [this] { FitPanesOnShow(m_bFitDefaults); });
}

void CAssignDataDlg::NoThread(int nError)
{
    qCWarning(lcAssignDlg).noquote() << QStringLiteral("no thread could start to load the elements: %1: the dialog closes, nothing written")
                                            .arg(CNoThreadText::LogText(nError));
    VPrompt::Current().MessageBox(CNoThreadText::UserText(nError) + QLatin1Char('\n') + Testo(kNonAperto),
                                  VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
    Destroy();
}

void CAssignDataDlg::OutOfMemory()
{
    qCWarning(lcAssignDlg) << "not enough memory to load the elements: the dialog closes, nothing written";
    VPrompt::Current().MessageBox(Testo(MemoriaInsufficiente), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
    Destroy();
}

void CAssignDataDlg::LoadElements()
{
    // Shown already, as the program shows it: the window paints while this
    // thread only waits for the file read ahead, so that the user sees it
    // before the load ends and the paint after it finds the window's
    // buffers made. Not at once: while the read's parts run, both
    // processors are theirs. Keys and clicks wait for the load: the pass
    // leaves the window system's out and holds those posted.
    std::function<void()> paint;
    if (isVisible()) {
        paint = [this] {
            const CAssignDataInputHold hold(this);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        };
    }
    // The tree is built while the archives are found, by this grouping.
    m_model.SetGrouping(qMax(0, m_combo->currentIndex()));
    m_model.LoadElemInfos(paint);
    FillElemTree();
    m_combo->setCurrentIndex(CAssignDataModel::Nessuno);
    m_model.FillArchiviTree();
    m_model.GetFiltri().AddSections();
    ShowElemDetails();
    // Work begins in the element tree: an arrow key moves there, it does
    // not regroup the tree through the combo.
    if (m_pane)
        m_pane->GetElementTree()->setFocus(Qt::OtherFocusReason);
}

CAssignDataPage *CAssignDataDlg::GetPage(long paneId) const
{
    const auto it = m_pages.find(paneId);
    return it == m_pages.end() ? nullptr : it->second.get();
}

// --- element tree ------------------------------------------------------------

void CAssignDataDlg::FillElemTree()
{
    m_bBuilding = true;
    m_model.SetGrouping(qMax(0, m_combo->currentIndex()));
    m_model.FillElemTree();
    if (m_pane) {
        CTreeCtrlElementi *tree = m_pane->GetElementTree();
        const QModelIndex first = m_model.GetElemModel()->IndexOf(m_model.GetSelectedNode());
        tree->setCurrentIndex(first);
    }
    m_ok->setEnabled(m_model.CanOk());
    m_bBuilding = false;
}

void CAssignDataDlg::OnElemExpanded()
{
    // Once for the many rows a command opens out at a time.
    if (m_bFitIds)
        return;
    m_bFitIds = true;
    QTimer::singleShot(0, this, [this] {
        m_bFitIds = false;
        KeepIdsWhole();
    });
}

void CAssignDataDlg::KeepIdsWhole()
{
    VDockPane *pane = m_host && m_pane ? m_host->FindPane(PaneShortcutBar) : nullptr;
    if (!pane || !isVisible() || m_bLoading || m_bClosing || pane->isFloating() || !pane->isVisible())
        return;
    CTreeCtrlElementi *tree = m_pane->GetElementTree();
    if (pane->width() < PaneWidthFor(PaneShortcutBar, tree, tree->IdsWidth()))
        FitPaneWidths(false);
}

void CAssignDataDlg::OnFilterChanged()
{
    m_model.GetFiltri().UpdateApplied();
    FillElemTree();
    ShowElemDetails();
}

void CAssignDataDlg::OnSelchangeStruttura(int)
{
    FillElemTree();
    ShowElemDetails();
}

void CAssignDataDlg::OnElemSelChanged()
{
    if (m_bBuilding || !m_pane)
        return;
    const QModelIndex current = m_pane->GetElementTree()->currentIndex();
    m_model.SetSelectedNode(m_model.GetElemModel()->NodeOf(current));
    if (!current.isValid())
        m_model.SetSelectedNode(CTreeElemsTree::kNone);
    ShowElemDetails();
    m_model.SelectElemsInModel();
}

bool CAssignDataDlg::GetSelectedElemInfo(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex)
{
    if (!m_pane)
        return false;
    return m_model.GetSelectedElemInfo(record, kind, elemIndex, catIndex);
}

void CAssignDataDlg::SetSelectedElemInfo(const CQrzElemInfo &record)
{
    m_model.SetSelectedElemInfo(record);
}

void CAssignDataDlg::InvalidateElemTree()
{
    if (m_pane)
        m_pane->GetElementTree()->viewport()->update();
}

// --- details -----------------------------------------------------------------

void CAssignDataDlg::ShowMarkupDetails(const QString &title, const QString *body)
{
    if (m_detail)
        m_detail->SetMarkupText(CAssignDataDetails::Markup(title, body));
}

void CAssignDataDlg::ShowMarkupDetails(const QString &title, const QStringList &bodies)
{
    if (m_detail)
        m_detail->SetMarkupText(CAssignDataDetails::Markup(title, bodies));
}

void CAssignDataDlg::ShowElemDetails()
{
    QString markup;
    if (m_pane && m_model.GetElemDetails(markup) && m_detail)
        m_detail->SetMarkupText(markup);
    m_articlePages->UpdateSelection();
}

void CAssignDataDlg::ShowArchivioDetails()
{
    if (!m_pane)
        return;
    m_bArchiveBusy = true;
    TArchInfo info;
    if (!GetSelectedArchivio(info)) {
        ShowFilterView(255);
        m_bArchiveBusy = false;
        return;
    }
    if (info.idArchivio != 0) {
        const QString markup = m_model.GetArchivioDetails(info);
        if (!markup.isEmpty() && m_detail)
            m_detail->SetMarkupText(markup);
        const long pane = pageOfType(info.tipo);
        CAssignDataPage *page = pane ? GetPage(pane) : nullptr;
        if (!pane) {
            ShowFilterView(255);
        } else if (VDockPane *dock = m_host->FindPane(pane)) {
            m_host->ShowPane(dock);
            m_host->SelectPane(dock);
            if (page)
                page->ShowPanes();
            m_articlePages->OpenArchivio(info.bancaDati, info.tipo, info.idArchivio);
        }
    }
    m_bArchiveBusy = false;
}

void CAssignDataDlg::ShowFilterView(int type)
{
    if (m_filters)
        m_filters->ShowFilterView(type);
    CollapseFilters(!m_filters || !m_filters->HasFilterView());
}

void CAssignDataDlg::CollapseFilters(bool collapse)
{
    VDockPane *pane = m_host ? m_host->FindPane(PaneFiltri) : nullptr;
    if (!pane || m_bClosing || pane->IsClosed() || pane->IsAutoHidden())
        return;
    if (collapse) {
        m_bFiltersCollapsed = true;
        if (pane->isHidden())
            return;
        pane->hide();
        // Its room goes to the pages, not to whichever pane is beside it.
        if (isVisible())
            QTimer::singleShot(0, this, [this] { FitPaneWidths(false); });
        return;
    }
    if (!m_bFiltersCollapsed)
        return;
    m_bFiltersCollapsed = false;
    m_host->ShowPane(pane);
    // Back at its width, taken from the pages.
    QTimer::singleShot(0, this, [this] { FitPaneWidths(false); });
}

void CAssignDataDlg::OnPageShown(long paneId)
{
    CAssignDataPage *page = GetPage(paneId);
    if (m_bArchiveBusy || !page)
        return;
    TArchInfo info;
    long id = 0;
    // A page without an archive has no filters: the pane says so, rather
    // than go on showing another page's.
    if (!page->GetOpenArchivio(info.bancaDati, id)) {
        ShowFilterView(255);
        return;
    }
    info.idArchivio = id;
    info.tipo = typeOfPage(paneId);
    if (SelectArchivio(info))
        ShowFilterView(info.tipo);
}

// --- archives ----------------------------------------------------------------

bool CAssignDataDlg::GetSelectedArchivio(TArchInfo &info) const
{
    info = TArchInfo();
    if (!m_pane)
        return false;
    return m_model.GetArchivi()->GetInfo(m_pane->GetArchiveTree()->currentIndex(), info);
}

bool CAssignDataDlg::SelectArchivio(const TArchInfo &info)
{
    TArchInfo selected;
    if (GetSelectedArchivio(selected) && selected.bancaDati == info.bancaDati && selected.idArchivio == info.idArchivio)
        return false;
    if (!m_pane)
        return false;
    const QModelIndex index = m_model.GetArchivi()->Find(info.bancaDati, info.idArchivio);
    if (!index.isValid())
        return false;
    m_pane->GetArchiveTree()->scrollTo(index);
    m_pane->GetArchiveTree()->setCurrentIndex(index);
    return true;
}

bool CAssignDataDlg::ShowItemInBD(long paneId, quint8 bancaDati, long idArchivio, long idArticolo,
                                  const QString &codeInternal)
{
    if (!m_pane)
        return false;
    const QModelIndex index = m_model.GetArchivi()->Find(bancaDati, idArchivio);
    if (!index.isValid())
        return false;
    m_pane->GetArchiveTree()->setCurrentIndex(index);
    CAssignDataPage *page = GetPage(paneId);
    return page && page->HasDatabaseView() && page->SelectItem(idArticolo, codeInternal);
}

bool CAssignDataDlg::ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &item)
{
    return ShowItemInBD(PaneArticoli, item.bancaDati, item.idArchivio, item.idArticolo, QString());
}

bool CAssignDataDlg::ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &item)
{
    return ShowItemInBD(PaneCapitolati, item.bancaDati, item.idArchivio, 0, item.codeInternal);
}

bool CAssignDataDlg::ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &item)
{
    return ShowItemInBD(PaneSicurezza, item.bancaDati, item.idArchivio, 0, item.codeInternal);
}

bool CAssignDataDlg::ShowManInBD(const CQrzElemInfo::CQrzManInfo &item)
{
    return ShowItemInBD(PaneManutenzione, item.bancaDati, item.idArchivio, 0, item.codeInternal);
}

// --- commands ----------------------------------------------------------------

bool CAssignDataDlg::OnCmdMsg(int id, VCmdUI *update)
{
    if (id == VFilterViewModel::CmdFilterUpdate) {
        if (update)
            update->Enable();
        else
            OnFilterChanged();
        return true;
    }
    switch (id) {
    case CmdExpand:
    case CmdCollapse:
    case CmdExpandAll:
    case CmdCollapseAll:
    case CmdFindInTree:
    case CmdFindAll:
    case CmdOpenArchivio:
    case CmdRefreshArchivi:
        break;
    default:
        return false;
    }
    if (update) {
        update->Enable(id != CmdFindAll || bool(CAssignDataPlugins::Instance().findAll));
        return true;
    }
    int memory = 0;
    QString label;
    auto *tree = qobject_cast<QTreeView *>(FocusedTree(memory, label));
    switch (id) {
    case CmdExpand:
        if (tree && tree->currentIndex().isValid())
            tree->expandRecursively(tree->currentIndex());
        break;
    case CmdCollapse:
        if (tree && tree->currentIndex().isValid())
            collapseRecursively(tree, tree->currentIndex());
        break;
    case CmdExpandAll:
        if (tree && m_pane && tree == m_pane->GetElementTree())
            ExpandAllElems();
        else if (tree)
            tree->expandAll();
        break;
    case CmdCollapseAll:
        if (tree)
            tree->collapseAll();
        break;
    case CmdFindInTree:
        OnFindInTree();
        break;
    case CmdFindAll:
        OnFindAll();
        break;
    case CmdOpenArchivio: {
        TArchInfo info;
        if (GetSelectedArchivio(info))
            m_model.OpenArchivioInHost(info);
        break;
    }
    case CmdRefreshArchivi:
        if (m_model.CanOk()) {
            m_model.RefreshArchivi();
            ShowElemDetails();
        }
        ClosePagesArchives();
        ShowArchivioDetails();
        break;
    default:
        break;
    }
    return true;
}

QAbstractItemView *CAssignDataDlg::FocusedTree(int &memoryId, QString &label) const
{
    auto *view = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
    if (!view || !m_pane)
        return nullptr;
    if (view == m_pane->GetElementTree()) {
        memoryId = 131;
        label = Testo(TrovaElementi);
        return view;
    }
    if (view == m_pane->GetArchiveTree()) {
        memoryId = 133;
        label = Testo(TrovaDedezov);
        return view;
    }
    // The trees of the filter panes.
    if (m_filtersWindow && (view == m_filtersWindow || m_filtersWindow->isAncestorOf(view))) {
        memoryId = 143;
        label = Testo(TrovaFiltri);
        return view;
    }
    if (m_elementFilters && (view == m_elementFilters || m_elementFilters->isAncestorOf(view))) {
        memoryId = 151;
        label = Testo(TrovaFiltriElementi);
        return view;
    }
    return nullptr;
}

void CAssignDataDlg::ExpandAllElems()
{
    // Groups open down to the types; element leaves stay hidden.
    CTreeCtrlElementi *tree = m_pane->GetElementTree();
    QAbstractItemModel *model = tree->model();
    std::vector<QModelIndex> pending;
    for (int r = model->rowCount() - 1; r >= 0; --r)
        pending.push_back(model->index(r, 0));
    tree->setUpdatesEnabled(false);
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        const QModelIndex child = model->index(0, 0, index);
        if (!child.isValid() || !model->hasChildren(child))
            continue;
        tree->expand(index);
        for (int r = model->rowCount(index) - 1; r >= 0; --r)
            pending.push_back(model->index(r, 0, index));
    }
    tree->setUpdatesEnabled(true);
}

void CAssignDataDlg::OnFindInTree()
{
    int memory = 0;
    QString label;
    QAbstractItemView *tree = FocusedTree(memory, label);
    if (!tree) {
        OnFindAll();
        return;
    }
    CTreeFindDlg find(this, tree, memory, label);
    find.exec();
}

void CAssignDataDlg::OnFindAll()
{
    // A find-all dialog that was closed is gone: the command makes a new one.
    if (m_findAll && !m_findAll->GetWindow())
        m_findAll.reset();
    if (!m_findAll && CAssignDataPlugins::Instance().findAll)
        m_findAll = CAssignDataPlugins::Instance().findAll(*this);
    if (m_findAll && m_findAll->GetWindow()) {
        m_findAll->GetWindow()->show();
        m_findAll->GetWindow()->raise();
    }
}

// --- OK and cancel -----------------------------------------------------------

void CAssignDataDlg::CloseFind()
{
    if (m_findAll)
        m_findAll->CloseFind();
}

void CAssignDataDlg::ClosePagesArchives()
{
    m_articlePages->CloseArchivi();
}

void CAssignDataDlg::OnButtonOk()
{
    if (m_bClosing)
        return;
    CloseFind();
    if (m_shortcutBar)
        VRegistry().WriteProfileInt(ShortcutBarStateName(), QStringLiteral("ExpandedLines"),
                                    m_shortcutBar->Model().GetExpandedLines());
    QString why;
    bool written = m_model.WriteResult(&why);
    if (!written && m_model.RefusedForUnreadBank()) {
        // A bank that cannot be read now (a server away) or any more (a
        // file replaced): the user chooses between waiting with his work
        // and a file without those codes, never given silently.
        if (VPrompt::Current().MessageBox(Testo(ScrivereSenzaBanca).arg(why, m_model.GetUnreadBankName()),
                                          VPrompt::MB_YESNO | VPrompt::MB_ICONEXCLAMATION | VPrompt::MB_DEFBUTTON2)
            != VPrompt::IDYES)
            return;
        written = m_model.WriteResult(&why, true);
    }
    if (!written) {
        // The work stays: the user may remove the cause and press OK again.
        VPrompt::Current().MessageBox(Testo(RisultatoNonScritto).arg(why), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return;
    }
    ClosePagesArchives();
    // The filter pane was out of the way only until a filter showed: the
    // layout keeps it.
    CollapseFilters(false);
    VDockingPaneManagerLayout::Save(LayoutName(), kLayoutVersion, m_host->SaveState(kLayoutVersion));
    Destroy();
}

bool CAssignDataDlg::ConfirmCancel()
{
    if (!m_model.HasChanges())
        return true;
    const int answer = VPrompt::Current().MessageBox(
        Testo(AnnullareModifiche), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2);
    if (answer == VPrompt::IDYES)
        return true;
    qCInfo(lcAssignDlg) << "cancel not confirmed: the dialog stays open with its assignments";
    return false;
}

void CAssignDataDlg::OnButtonCancel()
{
    if (m_bClosing || !ConfirmCancel())
        return;
    CloseFind();
    ClosePagesArchives();
    m_model.DeleteExchangeFile();
    Destroy();
}

void CAssignDataDlg::Destroy()
{
    m_bClosing = true;
    hide();
    deleteLater();
}

void CAssignDataDlg::reject()
{
    OnButtonCancel();
}

void CAssignDataDlg::closeEvent(QCloseEvent *event)
{
    if (!m_bClosing)
        OnButtonCancel();
    // Kept open when the user chose to keep the work.
    if (m_bClosing)
        event->accept();
    else
        event->ignore();
}

void CAssignDataDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter does nothing; Escape cancels (through reject).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    VResizableDialog::keyPressEvent(event);
}
