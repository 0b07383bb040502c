#include "CImportExportQSDlg.h"
#include "VCommand.h"
#include "CSelectedCapsTreeView.h"
#include "CSelectedMansTreeView.h"
#include "CSelectedSicsTreeView.h"
#include "QuickSetTesti_p.h"

#include "CAssignDataIcons.h"
#include "CMarkupStatic.h"
#include "CSelectedArtsGridView.h"
#include "PagesTesti_p.h"

#include "VDockPane.h"
#include "VDockPaneHost.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using namespace QuickSetTesti;

// The name column shows the kind's image of the element tree.
class QuickSetKindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != CRevitTipiGrid::ColNome)
            return;
        const QIcon icon = CAssignDataIcons::Kind(index.data(CRevitTipiGrid::KindRole).toInt());
        if (!icon.isNull()) {
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
    }
};

} // namespace

CImportExportQSDlg::CImportExportQSDlg(CLumoServerApp *app, const QString &path, int esporta, QWidget *parent)
    : VResizableDialog(parent), m_model(app, path, esporta)
{
    setObjectName(QStringLiteral("CImportExportQSDlg"));
    setWindowTitle(Testo(esporta ? TitoloEsporta : TitoloImporta));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    SetPlacementName(PlacementName());
    // Room for the names of the types and the items below; a smaller
    // screen makes it smaller when it shows.
    resize(1200, 720);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_frame = new QMainWindow(this);
    m_frame->setWindowFlags(Qt::Widget);
    m_frame->setObjectName(QStringLiteral("workArea"));
    m_frame->installEventFilter(this);
    layout->addWidget(m_frame, 1);
    auto *bottom = new QHBoxLayout;
    m_save = new QPushButton(Testo(esporta ? BottoneSalva : BottoneImporta), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_cancel = new QPushButton(Testo(BottoneAnnulla), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton *b : {m_save, m_cancel})
        b->setAutoDefault(false);
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &CImportExportQSDlg::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &CImportExportQSDlg::OnCancelButton);
    bottom->addStretch(1);
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);

    m_model.onDetails = [this](const QString &markup) {
        if (m_detail)
            m_detail->SetMarkupText(markup);
    };
    CreatePanes();
}

CImportExportQSDlg::~CImportExportQSDlg()
{
    m_model.onDetails = nullptr;
    // The panes' windows show the model's pickers: they go first.
    if (m_host)
        m_host->DestroyPanes();
    const QList<QWidget *> windows{m_types.data(), m_detail.data(), m_arts.data(), m_caps.data(), m_sics.data(), m_mans.data()};
    qDeleteAll(windows);
}

void CImportExportQSDlg::CreatePanes()
{
    using P = VDockPane;
    m_host = new VDockPaneHost(m_frame);
    m_host->SetSink(this);
    m_host->SetClientHidden(true);
    // The types, whose names the user reads to choose, take most of the
    // width and the height; the item pages below show a handful of rows.
    P *tipi = m_host->CreatePane(PaneTipi, QSize(780, 420), 0);
    tipi->SetTitle(Testo(QuickSetTesti::PaneTipi));
    tipi->SetOptions(39 & 7);
    P *dettagli = m_host->CreatePane(PaneDettagli, QSize(320, 420), 1, tipi);
    dettagli->SetTitle(PagesTesti::Testo(PagesTesti::Dettagli));
    dettagli->SetOptions(45 & 7);
    const int titles[] = {PagesTesti::PaneArticoli, PagesTesti::PaneCapitolati, PagesTesti::PaneSicurezza,
                          PagesTesti::PaneManutenzione};
    P *first = nullptr;
    for (long id = PaneArticoli; id <= PaneManutenzione; ++id) {
        P *pane = m_host->CreatePane(id, QSize(860, 190), 3);
        pane->SetTitle(PagesTesti::Testo(titles[id - PaneArticoli]));
        pane->SetOptions(7);
        if (first)
            m_host->AttachPane(pane, first);
        else
            first = pane;
    }
    for (P *pane : m_host->GetPanes())
        pane->SetContentHome(this);
    // The article pane ends in front.
    for (long id : {PaneManutenzione, PaneCapitolati, PaneSicurezza, PaneArticoli})
        if (P *pane = m_host->FindPane(id))
            m_host->SelectPane(pane);
}

QTreeView *CImportExportQSDlg::GetTypesView() const
{
    return m_types;
}

CMarkupStatic *CImportExportQSDlg::GetDetailsView() const
{
    return m_detail;
}

QWidget *CImportExportQSDlg::GetPaneWindow(long id)
{
    return CreatePaneWindow(id);
}

long CImportExportQSDlg::OnDockPaneNotify(unsigned code, VDockPaneEvent &event)
{
    if (code != VDockPaneEvent::WindowAsked || !event.pane)
        return 0;
    if (QWidget *window = CreatePaneWindow(event.pane->GetID()))
        event.pane->AttachContent(window);
    return 1;
}

QWidget *CImportExportQSDlg::CreatePaneWindow(long id)
{
    switch (id) {
    case PaneTipi:
        if (!m_types) {
            m_types = new QTreeView;
            m_types->setObjectName(QStringLiteral("typesGrid"));
            m_types->setModel(&m_model.GetGrid());
            m_types->setItemDelegate(new QuickSetKindDelegate(m_types));
            m_types->setUniformRowHeights(true);
            m_types->setAllColumnsShowFocus(true);
            // Every divider can be dragged; the widths are placed when
            // the grid is filled and kept when the dialog ends.
            QHeaderView *header = m_types->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::Interactive);
            connect(m_types->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex &current) { OnCurrentChanged(current); });
        }
        return m_types;
    case PaneDettagli:
        if (!m_detail) {
            m_detail = new CMarkupStatic;
            m_detail->setObjectName(QStringLiteral("detailView"));
            m_detail->SetMarkupText(m_model.GetDetails());
        }
        return m_detail;
    case PaneArticoli:
        if (!m_arts) {
            m_arts = new CSelectedArtsGridView(&m_model.GetArts());
            m_arts->setObjectName(QStringLiteral("CSelectedArtsGridQS"));
        }
        return m_arts;
    case PaneCapitolati:
        if (!m_caps)
            m_caps = new CSelectedCapsTreeView(&m_model.GetCaps());
        return m_caps;
    case PaneSicurezza:
        if (!m_sics)
            m_sics = new CSelectedSicsTreeView(&m_model.GetSics());
        return m_sics;
    case PaneManutenzione:
        if (!m_mans)
            m_mans = new CSelectedMansTreeView(&m_model.GetMans());
        return m_mans;
    default:
        return nullptr;
    }
}

int CImportExportQSDlg::Load()
{
    const int result = m_model.Load();
    Fill();
    return result;
}

void CImportExportQSDlg::PlaceColumns()
{
    QHeaderView *header = m_types->header();
    const QList<int> stored = CRevitTipiGrid::LoadLayout();
    for (int c = 0; c < CRevitTipiGrid::ColumnCount; ++c) {
        int width = stored.value(c);
        // Names first: the whole of the longest, within reason; the
        // boxes' columns as wide as their titles.
        if (width <= 0 && c == CRevitTipiGrid::ColNome) {
            m_types->resizeColumnToContents(c);
            width = qBound(kNomeMinimo, header->sectionSize(c), kNomeMassimo);
        } else if (width <= 0) {
            width = header->sectionSizeHint(c);
        }
        header->resizeSection(c, width);
    }
}

void CImportExportQSDlg::SaveColumns() const
{
    if (!m_types)
        return;
    QList<int> widths;
    for (int c = 0; c < CRevitTipiGrid::ColumnCount; ++c)
        widths << m_types->header()->sectionSize(c);
    CRevitTipiGrid::SaveLayout(widths);
}

void CImportExportQSDlg::Fill()
{
    // The types grid is there before its pane first shows.
    CreatePaneWindow(PaneTipi);
    if (m_types) {
        m_types->expandAll();
        PlaceColumns();
        // Work starts on the first type.
        const CRevitTipiGrid &grid = m_model.GetGrid();
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            if (grid.GetRow(row).kind == 5) {
                m_types->setCurrentIndex(grid.IndexOfRow(row));
                break;
            }
        }
        m_types->setFocus();
    }
    m_save->setEnabled(m_model.CanSave());
}

// The items of a type and the save read the data banks and the job: a
// failure of theirs (a server gone) is told once and the dialog stays.
void CImportExportQSDlg::OnCurrentChanged(const QModelIndex &current)
{
    VCommand::Run([this, &current] {
        m_model.OnSetRow(m_model.GetGrid().RowOf(current));
        if (m_caps)
            m_caps->SetTypesRow(m_model.GetCurrentRow());
    });
}

void CImportExportQSDlg::OnSave()
{
    if (!m_model.CanSave())
        return;
    bool saved = false;
    VCommand::Run([this, &saved] { saved = m_model.OnSave(this); });
    if (saved) {
        m_bEnding = true;
        accept();
    }
}

void CImportExportQSDlg::OnCancelButton()
{
    m_model.OnCancel();
    m_bEnding = true;
    reject();
}

bool CImportExportQSDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A new size of the window: the heights are shared out again, once.
    if (watched == m_frame && event->type() == QEvent::Resize && !m_bShareHeights) {
        m_bShareHeights = true;
        QTimer::singleShot(0, this, [this] {
            m_bShareHeights = false;
            ShareHeights();
        });
    }
    return VResizableDialog::eventFilter(watched, event);
}

void CImportExportQSDlg::ShareHeights()
{
    VDockPane *tipi = m_host->FindPane(PaneTipi);
    // The item pages are tabs of one place: the one in front has its height.
    VDockPane *items = nullptr;
    for (long id = PaneArticoli; id <= PaneManutenzione && !items; ++id)
        if (VDockPane *pane = m_host->FindPane(id); pane && pane->isVisible())
            items = pane;
    if (!tipi || !items || tipi->isFloating() || items->isFloating())
        return;
    // The types are where the user chooses: whenever the window takes a
    // new size, the item pages below (a handful of rows each) give back
    // what they have beyond the types' height.
    if (tipi->height() >= items->height())
        return;
    const int height = qMax(m_frame->height() / 3, items->minimumSizeHint().height());
    // The window's layout gives the room it takes from the pages to the
    // types only while the pages may not have it; then the user may drag.
    items->setMaximumHeight(height);
    QTimer::singleShot(0, items, [items] { items->setMaximumHeight(QWIDGETSIZE_MAX); });
}

void CImportExportQSDlg::done(int result)
{
    // Only the two buttons end the dialog.
    if (!m_bEnding)
        return;
    SaveColumns();
    VResizableDialog::done(result);
}

void CImportExportQSDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc would end a dialog: here they do nothing.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        VResizableDialog::keyPressEvent(event);
    }
}

void CImportExportQSDlg::closeEvent(QCloseEvent *event)
{
    if (m_bEnding) {
        VResizableDialog::closeEvent(event);
        return;
    }
    event->ignore();
}
