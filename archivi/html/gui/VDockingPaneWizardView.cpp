#include "VDockingPaneWizardView.h"
#include "VDHtmlView.h"

#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardSheet.h"
#include "VDockingPaneWizardSplit.h"

#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneView.h"
#include "VRegisteredNames.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

using Split = VDockingPaneWizardSplit;
// The least width of a page's body beside the sheet.
constexpr int kPageWidth = 200;

QMainWindow *VDockingPaneWizardView::FrameOf(QWidget *view)
{
    // The outermost frame window around the view short of the top window;
    // the top window itself when there is none.
    QMainWindow *frame = nullptr;
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto *m = qobject_cast<QMainWindow *>(w);
        if (w->isWindow())
            return frame ? frame : m;
        if (m)
            frame = m;
    }
    return frame;
}

QWidget *VDockingPaneWizardView::ActiveView()
{
    // The application's window: the active one, else the first shown that
    // has a view area.
    QList<QWidget *> windows{QApplication::activeWindow()};
    windows += QApplication::topLevelWidgets();
    for (QWidget *w : std::as_const(windows)) {
        if (!w || !w->isVisible())
            continue;
        if (auto *area = w->findChild<VDockingPaneView *>(); area && area->GetFrame()) {
            auto *frame = qobject_cast<QMainWindow *>(area->GetFrame());
            return frame ? frame->centralWidget() : nullptr;
        }
    }
    return nullptr;
}

int VDockingPaneWizardView::Create(VDockingPaneWizardSheet *sheet, QWidget *view)
{
    if (!sheet)
        return 0;
    if (!view)
        view = ActiveView();
    QMainWindow *frame = FrameOf(view);
    auto *wizard = new VDockingPaneWizardView(sheet);
    if (frame && !frame->isMinimized()) {
        // The panes beside the view keep their widths as far as the
        // wizard's least width lets them: it takes the view's room, not
        // theirs.
        QList<QDockWidget *> beside;
        QList<int> widths;
        for (QDockWidget *dock : frame->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const Qt::DockWidgetArea area = frame->dockWidgetArea(dock);
            if (dock->isVisible() && !dock->isFloating() && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)) {
                beside << dock;
                widths << dock->width();
            }
        }
        wizard->m_frame = frame;
        wizard->m_replaced = frame->takeCentralWidget();
        if (wizard->m_replaced)
            wizard->m_replaced->hide();
        frame->setCentralWidget(wizard);
        frame->resizeDocks(beside, widths, Qt::Horizontal);
    } else {
        wizard->setWindowFlag(Qt::Window);
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->resize(780, 520);
    }
    wizard->show();
    sheet->LoadPage();
    wizard->m_sheetView->setFocus();
    return 1;
}

VDockingPaneWizardView::VDockingPaneWizardView(VDockingPaneWizardSheet *sheet, QWidget *parent)
    : QWidget(parent), m_sheet(sheet), m_sheetView(new VDHtmlView(this)), m_split(Split::InitialPosition)
{
    setObjectName(QStringLiteral("wizardView"));
    m_sheetView->setObjectName(QStringLiteral("wizardSheet"));
    m_sheetView->SetDialog(m_sheet.get());
    m_sheet->SetHost(this);
    setMouseTracking(true);
    // The sheet at its first width and a page's body of a usual width: a
    // page's text wraps, the panes beside it keep what they show.
    setMinimumSize(Split::InitialPosition + Split::Width + kPageWidth, 320);
}

VDockingPaneWizardView::~VDockingPaneWizardView()
{
    // The page views go before the sheet that owns their dialogs.
    delete m_pageView;
    delete m_sheetView;
    m_sheet->SetHost(nullptr);
}

QWidget *VDockingPaneWizardView::PageWindow() const
{
    return m_pageWindow ? m_pageWindow.data() : m_pageView;
}

void VDockingPaneWizardView::ShowHtmlPageView(VDockingPaneWizardDHtmlDialog *view)
{
    if (!m_pageView) {
        m_pageView = new VDHtmlView(this);
        m_pageView->setObjectName(QStringLiteral("wizardPage"));
    }
    if (m_pageView->GetDialog() != view)
        m_pageView->SetDialog(view);
    if (m_pageWindow)
        m_pageWindow->hide();
    m_pageWindow = nullptr;
    m_pageView->show();
    PlaceWindows();
}

void VDockingPaneWizardView::ShowPageWindow(QObject *window)
{
    if (PageWindow())
        PageWindow()->hide();
    m_pageWindow = qobject_cast<QWidget *>(window);
    if (m_pageWindow) {
        m_pageWindow->setParent(this);
        m_pageWindow->show();
    }
    PlaceWindows();
    update();
}

void VDockingPaneWizardView::PostWizardClose()
{
    QTimer::singleShot(0, this, &VDockingPaneWizardView::OnWizardClose);
}

void VDockingPaneWizardView::SetShowPane(const VRuntimeClass *paneClass)
{
    if (paneClass)
        m_showPanes.append(paneClass);
}

bool VDockingPaneWizardView::OnCmdMsg(int id, VCmdUI *update)
{
    // Standing in for the view of a frame that routes commands, the wizard
    // is that frame's active view: a command that starts in the wizard (the
    // focus is there) goes to the frame, which answers its own pane,
    // tab-group and link commands first and asks the wizard for the rest.
    static bool askedByFrame = false;
    if (auto *frame = dynamic_cast<VCmdTarget *>(m_frame.data());
        frame && m_sheet && !askedByFrame && m_frame->centralWidget() == this) {
        QScopedValueRollback<bool> asking(askedByFrame, true);
        return frame->OnCmdMsg(id, update);
    }
    // A page window that sends what it does not know up its parents comes
    // back here: it is asked once.
    static bool forwarding = false;
    if (forwarding || !m_sheet)
        return false;
    QScopedValueRollback<bool> guard(forwarding, true);
    if (auto *page = dynamic_cast<VCmdTarget *>(m_pageWindow.data()); page && page->OnCmdMsg(id, update))
        return true;
    if (!update)
        return m_sheet->OnCmdMsgCommand(unsigned(id)) != 0;
    bool enabled = true;
    if (!m_sheet->OnCmdMsgUpdate(id, enabled))
        return false;
    update->Enable(enabled);
    return true;
}

void VDockingPaneWizardView::OnWizardClose()
{
    if (m_closing)
        return;
    m_closing = true;
    emit wizardClosed(m_showFrame);
    if (m_frame) {
        m_frame->takeCentralWidget();
        if (m_replaced) {
            m_frame->setCentralWidget(m_replaced);
            m_replaced->show();
        }
        // The frame window may now show what the wizard set up.
        const unsigned showFrame = VRegisterWindowMessage(QStringLiteral("VarnelCorpShowFrame"));
        VDockingPaneFrameMessageTarget::Send(m_frame.data(), showFrame, m_showFrame, &m_showPanes);
    }
    hide();
    deleteLater();
}

void VDockingPaneWizardView::PlaceWindows()
{
    m_sheetView->setGeometry(0, 0, m_split, height());
    if (QWidget *page = PageWindow())
        page->setGeometry(m_split + Split::Width, 0, qMax(0, width() - m_split - Split::Width), height());
}

void VDockingPaneWizardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_split = qMin(m_split, qMax(0, width() - Split::Width));
    PlaceWindows();
}

void VDockingPaneWizardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!PageWindow())
        p.fillRect(rect(), palette().color(QPalette::Base));
    p.fillRect(m_split, 0, Split::Width, height(), palette().color(QPalette::Button));
    if (m_dragging && m_tracker >= 0)
        p.fillRect(m_tracker, 0, Split::Width, height(), palette().color(QPalette::Highlight));
}

void VDockingPaneWizardView::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    if (event->button() != Qt::LeftButton || x < m_split || x >= m_split + Split::Width)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragOffset = m_split - x;
    m_tracker = m_split;
    grabMouse();
    update();
}

void VDockingPaneWizardView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    const bool overBar = x >= m_split && x < m_split + Split::Width;
    setCursor(m_dragging || overBar ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (!m_dragging)
        return;
    m_tracker = Split::TrackerLeft(x, m_dragOffset, width());
    update();
}

void VDockingPaneWizardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    releaseMouse();
    m_split = m_tracker;
    m_tracker = -1;
    PlaceWindows();
    update();
}
