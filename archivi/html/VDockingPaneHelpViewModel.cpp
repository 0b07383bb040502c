/*
 * Works out the pane's home address and sends the page there. OnInitialUpdate picks a route by
 * m_pageMode, the route sets m_home, and ShowHome navigates when a page is attached. OnShow stores
 * a new mode and runs the same path again, while SetPrescrizioniPage refreshes the home only in
 * requirement mode. Command links go to one of two targets or to the base class.
 */
#include "VDockingPaneHelpViewModel.h"
#include "VDHtmlLanguageFolder.h"
#include "VDHtmlPage.h"

#include "VArchiviBancheDati.h"
#include "VException.h"
#include "VHTTPCommand.h"
#include "VHelpPath.h"
#include "VRegistry.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kSection = QStringLiteral("Program");
const QString kEntry = QStringLiteral("HelpShow");
const QString kHelpMark = QStringLiteral(".chm::/");
VCommandTarget *s_application = nullptr;

QString withoutFinalSlash(QString path)
{
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

} // namespace

const char *const VDockingPaneHelpViewModel::s_lpszHelpTitle = "Attività";

VDockingPaneHelpViewModel::VDockingPaneHelpViewModel()
{
    m_pageMode = VRegistry().GetProfileInt(kSection, kEntry, ActivityPage);
}

void VDockingPaneHelpViewModel::SetApplicationTarget(VCommandTarget *target)
{
    s_application = target;
}

VCommandTarget *VDockingPaneHelpViewModel::GetApplicationTarget()
{
    return s_application;
}

QUrl VDockingPaneHelpViewModel::PageAddress(const QString &text)
{
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype mark = path.indexOf(kHelpMark, 0, Qt::CaseInsensitive);
    if (mark < 0)
        return VDHtmlLanguageFolder::PageUrl(path);
    const QString topic = path.mid(mark + kHelpMark.size());
    // An empty topic or one with a ".." segment gives an empty address, which ShowHome does not
    // open.
    if (topic.isEmpty() || topic.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    // The mark is cut out and a slash put in its place: "C:/g/guida.chm::/a/b.htm" becomes the
    // file "C:/g/guida/a/b.htm".
    return QUrl::fromLocalFile(QDir::cleanPath(path.left(mark) + QLatin1Char('/') + topic));
}

void VDockingPaneHelpViewModel::SetHomeHTMLPath(const QString &page)
{
    // A compiled-help address names the book beside the program.
    if (page.contains(kHelpMark, Qt::CaseInsensitive))
        m_home = PageAddress(QCoreApplication::applicationDirPath() + QLatin1Char('/') + page);
    else
        m_home = PageAddress(page);
}

void VDockingPaneHelpViewModel::SetHomeHTMLPathAttivita()
{
    // Without an activity page m_home keeps its previous address.
    if (!m_activityPage.isEmpty())
        SetHomeHTMLPath(m_activityPage);
}

void VDockingPaneHelpViewModel::SetHomeHTMLPathPrescrizioni()
{
    if (m_requirementPage.isEmpty()) {
        SetHomeHTMLPathAttivita();
        return;
    }
    const QString help = withoutFinalSlash(VHelpGetPath());
    QString page = m_requirementPage;
    page.replace(QStringLiteral("<guide>"), help);
    page.replace(QStringLiteral("<modelli>"), withoutFinalSlash(VArchiviGetModelsPath(0)));
    // The replacement ends before the slash, which the page text must bring: with help folder "/h"
    // and model "m", "<modchm>/a.htm" becomes "/h/m.chm::/a.htm" and so holds the mark tested
    // below.
    if (!m_requirementModel.isEmpty())
        page.replace(QStringLiteral("<modchm>"), help + QLatin1Char('/') + m_requirementModel + QStringLiteral(".chm::"));
    m_home = page.contains(kHelpMark, Qt::CaseInsensitive) ? PageAddress(page) : QUrl::fromUserInput(page);
}

void VDockingPaneHelpViewModel::OnInitialUpdate(const QString &activityName)
{
    try {
        // A page already set is kept, so a later name does not replace it. The name "x" leads to
        // "guidarapida/x.htm" in the program's folder.
        if (m_activityPage.isEmpty() && !activityName.isEmpty())
            m_activityPage = QStringLiteral("guidarapida.chm::/") + activityName + QStringLiteral(".htm");
        // A stored mode outside the known values falls through to the activity page.
        if (m_pageMode == GeneralPage)
            SetHomeHTMLPath(QStringLiteral("Help.htm"));
        else if (m_pageMode == RequirementPage)
            SetHomeHTMLPathPrescrizioni();
        else
            SetHomeHTMLPathAttivita();
        ShowHome();
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VDockingPaneHelpViewModel::ShowHome()
{
    if (GetDocument() && !m_home.isEmpty())
        GetDocument()->Navigate(m_home);
}

void VDockingPaneHelpViewModel::OnHelpHome()
{
    ShowHome();
}

void VDockingPaneHelpViewModel::OnCommandStateChange(bool canGoBack, bool canGoForward)
{
    // The state is rebuilt from both flags on each call, so both directions give 3 and none gives
    // 0.
    m_state = (canGoBack ? CanGoBack : 0) | (canGoForward ? CanGoForward : 0);
}

void VDockingPaneHelpViewModel::OnShow(int pageMode)
{
    m_pageMode = pageMode;
    VRegistry().WriteProfileInt(kSection, kEntry, pageMode);
    // No name is passed, so an activity page set earlier stays in use.
    OnInitialUpdate();
}

void VDockingPaneHelpViewModel::SetPrescrizioniPage(const QString &page)
{
    // Stored in every mode, so that a later switch to the requirement page finds it.
    m_requirementPage = page;
    if (m_pageMode != RequirementPage)
        return;
    try {
        SetHomeHTMLPathPrescrizioni();
        ShowHome();
    } catch (const VException &) {
        // The pane keeps its page: a requirement page that cannot be shown
        // is no reason to stop the caller.
    }
}

int VDockingPaneHelpViewModel::OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData)
{
    // The answer is 1 without regard to what the target did with the command.
    if (command.IsCommand(QStringLiteral("appcmd"))) {
        command.SendCommandMsg(s_application);
        return 1;
    }
    if (command.IsCommand(QStringLiteral("sezcmd"))) {
        command.SendCommandMsg(m_section);
        return 1;
    }
    // Any other name is swallowed: the link never loads.
    VDHtmlDialog::OnHtmlCommand(command, postedData);
    return 1;
}
