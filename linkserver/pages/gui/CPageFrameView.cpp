/*
 * Builds a main window with two dock panes and fills them on demand. A pane without a window
 * notifies the frame, which runs the matching factory once, keeps the result in a QPointer and
 * attaches it to the pane.
 */
#include "CPageFrameView.h"

#include "VDockPane.h"
#include "VDockPaneHost.h"

CPageFrameView::CPageFrameView(long topPane, long bottomPane, const QString &bottomTitle, Factory top, Factory bottom,
                               QWidget *parent)
    : QMainWindow(parent)
    , m_host(new VDockPaneHost(this))
    , m_top(topPane)
    , m_bottom(bottomPane)
    , m_topFactory(std::move(top))
    , m_bottomFactory(std::move(bottom))
{
    // QMainWindow makes itself a top-level window by default; this lets it sit inside its parent.
    setWindowFlags(Qt::Widget);
    m_host->SetSink(this);
    m_host->SetClientHidden(true);
    VDockPane *upper = m_host->CreatePane(topPane, QSize(100, 100), 2);
    upper->SetOptions(VDockPane::NoCloseable | VDockPane::NoHideable | VDockPane::NoFloatable);
    // No caption: the upper page fills its pane.
    upper->setTitleBarWidget(new QWidget(upper));
    VDockPane *lower = m_host->CreatePane(bottomPane, QSize(100, 100), 3);
    lower->SetOptions(VDockPane::NoCloseable | VDockPane::NoHideable | VDockPane::NoFloatable);
    lower->SetTitle(bottomTitle);
    // The sizes are relative: the upper pane gets about three fifths of the height, the lower two
    // fifths.
    resizeDocks({upper, lower}, {3, 2}, Qt::Vertical);
}

CPageFrameView::~CPageFrameView() = default;

VDockPane *CPageFrameView::GetPane(long id) const
{
    return m_host->FindPane(id);
}

QWidget *CPageFrameView::GetPage(long id) const
{
    return id == m_top ? m_topPage.data() : id == m_bottom ? m_bottomPage.data() : nullptr;
}

long CPageFrameView::OnDockPaneNotify(unsigned code, VDockPaneEvent &event)
{
    // Zero leaves the notification unhandled; a pane that already has its window needs nothing.
    if (code != VDockPaneEvent::WindowAsked || !event.pane || event.pane->HasValidWindow())
        return 0;
    const long id = event.pane->GetID();
    // An unknown id also picks the bottom pair here, but the check below returns before either is
    // used.
    QPointer<QWidget> &page = id == m_top ? m_topPage : m_bottomPage;
    const Factory &factory = id == m_top ? m_topFactory : m_bottomFactory;
    if (id != m_top && id != m_bottom)
        return 1;
    // A page destroyed elsewhere resets its QPointer, so the next request makes a new one.
    if (!page && factory)
        page = factory(this);
    if (page) {
        event.pane->SetContentHome(this);
        event.pane->AttachContent(page);
    }
    return 1;
}
