/*
 * Builds the help pane's toolbar and page view and ties both to the model, which decides what the
 * home button and the chooser show. The constructor attaches the model to the view;
 * OnInitialUpdate, called by the frame or else by the first show, sets the receivers of command
 * links and then starts the model. After that, address changes and finished loads refresh the back
 * and forward buttons from the view's history.
 */
#include "VDockingPaneHelpView.h"
#include "VDHtmlView.h"

#include "VArchiviStartup.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneHelpFrame.h"
#include "VResourceLanguage.h"
#include "VRuntimeClass.h"

#include <QAction>
#include <QComboBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>

namespace {

QObject *make()
{
    // Made without a parent: it must be placed inside its frame before OnInitialUpdate, which
    // looks up the parent chain.
    return new VDockingPaneHelpView;
}

// The chooser's texts: the activity page and the requirement page.
constexpr int kActivityText = 15476;
constexpr int kRequirementText = 15477;

QString text(int id)
{
    return VArchiviStartup::s_RESOURCE.LoadString(id);
}

// The application's window as the receiver of "appcmd" links: one for the
// process, like the application itself.
VDHtmlCommandTarget &applicationTarget()
{
    static VDHtmlCommandTarget target;
    return target;
}

} // namespace

const VRuntimeClass VDockingPaneHelpView::Class{"VDockingPaneHelpView", &make, nullptr};

VDockingPaneHelpView::VDockingPaneHelpView(QWidget *parent) : QWidget(parent), m_view(new VDHtmlView(this))
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setIconSize(QSize(16, 16));
    m_home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), text(15478));
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), text(15479));
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), text(15480));
    m_home->setProperty("commandId", int(HelpHome));
    m_back->setProperty("commandId", int(HelpBack));
    m_forward->setProperty("commandId", int(HelpForward));
    m_chooser = new QComboBox(bar);
    m_chooser->setObjectName(QStringLiteral("helpShow"));
    m_chooser->setProperty("commandId", int(HelpShow));
    // The page mode travels as item data, so OnShow and SelectPageMode do not depend on the order
    // of the entries.
    m_chooser->addItem(text(kActivityText), int(VDockingPaneHelpViewModel::ActivityPage));
    m_chooser->addItem(text(kRequirementText), int(VDockingPaneHelpViewModel::RequirementPage));
    m_chooser->setMinimumContentsLength(10);
    bar->addWidget(m_chooser);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    m_view->setObjectName(QStringLiteral("helpPage"));
    m_view->SetDialog(&m_model);
    SelectPageMode();
    UpdateCommands();

    connect(m_home, &QAction::triggered, this, [this] { m_model.OnHelpHome(); });
    // Back and forward act on the web view's own history; home and the chooser go through the
    // model.
    connect(m_back, &QAction::triggered, m_view, &QWebEngineView::back);
    connect(m_forward, &QAction::triggered, m_view, &QWebEngineView::forward);
    connect(m_view, &QWebEngineView::urlChanged, this, &VDockingPaneHelpView::UpdateCommands);
    connect(m_view, &VDHtmlView::documentComplete, this, &VDockingPaneHelpView::UpdateCommands);
    // The activated signal comes only from the user's choice, so the setCurrentIndex in
    // SelectPageMode does not call OnShow.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) {
        m_model.OnShow(m_chooser->itemData(index).toInt());
    });
}

void VDockingPaneHelpView::SelectPageMode()
{
    // The general page has no entry of its own: nothing is selected then.
    m_chooser->setCurrentIndex(m_chooser->findData(m_model.GetPageMode()));
}

void VDockingPaneHelpView::UpdateCommands()
{
    QWebEngineHistory *history = m_view->history();
    // The model must hear the new state before the two buttons ask it for theirs.
    m_model.OnCommandStateChange(history->canGoBack(), history->canGoForward());
    m_back->setEnabled(m_model.IsBackEnabled());
    m_forward->setEnabled(m_model.IsForwardEnabled());
}

void VDockingPaneHelpView::ConnectCommandTargets()
{
    VDockingPaneFrame *frame = VDockingPaneFrame::CreatorOf(this);
    if (!frame)
        return;
    m_section.SetWindow(frame);
    m_model.SetSectionTarget(&m_section);
    VCommandTarget *application = VDockingPaneHelpViewModel::GetApplicationTarget();
    // A target set elsewhere is left alone. The shared one may be moved: a pane started later
    // under another main window points it there for the whole process.
    if (QWidget *main = frame->GetMainWindow(); main && (!application || application == &applicationTarget())) {
        applicationTarget().SetWindow(main);
        VDockingPaneHelpViewModel::SetApplicationTarget(&applicationTarget());
    }
}

void VDockingPaneHelpView::OnInitialUpdate()
{
    // Set first, so that a later show does not start the pane again.
    m_started = true;
    ConnectCommandTargets();
    // The activity page of an archive's help frame is named after the
    // frame's description.
    QString activity;
    // The nearest enclosing help frame gives the name; without one it stays empty.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (auto *frame = qobject_cast<VDockingPaneHelpFrame *>(p)) {
            activity = frame->ActivityName();
            break;
        }
    }
    m_model.OnInitialUpdate(activity);
}

void VDockingPaneHelpView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        OnInitialUpdate();
}
