#include "VDockingPaneWizardView.h"
#include "VDHtmlView.h"

#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardSheet.h"
#include "VDockingPaneWizardSplit.h"

#include "VDockingPaneFrameMessageTarget.h"
#include "VRegisteredNames.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using Split = VDockingPaneWizardSplit;

int VDockingPaneWizardView::Create(VDockingPaneWizardSheet *sheet, QWidget *view)
{
    if (!sheet)
        return 0;
    // The outermost frame window around the view, short of the program's
    // main window.
    QMainWindow *frame = nullptr;
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *m = qobject_cast<QMainWindow *>(w))
            frame = m;
        if (w->isWindow())
            break;
    }
    auto *wizard = new VDockingPaneWizardView(sheet);
    if (frame && !frame->isMinimized()) {
        wizard->m_frame = frame;
        wizard->m_replaced = frame->takeCentralWidget();
        if (wizard->m_replaced)
            wizard->m_replaced->hide();
        frame->setCentralWidget(wizard);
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
    setMinimumSize(480, 320);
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
