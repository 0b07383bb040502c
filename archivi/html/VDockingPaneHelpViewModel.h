#pragma once
#include "dedezov_export.h"
#include "VDHtmlDialog.h"

#include <QString>
#include <QUrl>

class VCommandTarget;

// What the help pane next to an archive does: which page is its home (the
// activity page, the general help page "Help.htm" of the language folder or
// the requirement page, as the user picked in the pane's chooser), whether
// back and forward are possible, and its command links: "appcmd" runs a
// command of the application, "sezcmd" one of the frame that holds the pane,
// "helpfind" and "helpindex" search and open the help. The pane's window
// (VDockingPaneHelpView) shows the pages and forwards.
//
// Addresses into compiled help ("<file>.chm::/<topic>") name a folder of
// pages here: "<file>/<topic>".
class DEDEZOV_EXPORT VDockingPaneHelpViewModel : public VDHtmlDialog {
public:
    // Title of the help pane used by the modules.
    static const char *const s_lpszHelpTitle;
    enum PageMode { ActivityPage = 0, GeneralPage = 1, RequirementPage = 2 };
    enum NavigationState { CanGoBack = 1, CanGoForward = 2 };

    // Reads the page mode from the settings ("Program"/"HelpShow").
    VDockingPaneHelpViewModel();

    // Receivers of "appcmd" (one for the process, set by the host program)
    // and of "sezcmd" (the frame holding the pane); not owned.
    static void SetApplicationTarget(VCommandTarget *target);
    static VCommandTarget *GetApplicationTarget();
    void SetSectionTarget(VCommandTarget *target) { m_section = target; }

    // Builds the home address and shows it. activityName: the name of the
    // archive's activity page when none is set yet (empty: none).
    void OnInitialUpdate(const QString &activityName = QString());
    void OnHelpHome();
    const QUrl &GetHome() const { return m_home; }

    // Back and forward as the browser reports them.
    void OnCommandStateChange(bool canGoBack, bool canGoForward);
    bool IsBackEnabled() const { return m_state & CanGoBack; }
    bool IsForwardEnabled() const { return m_state & CanGoForward; }

    int GetPageMode() const { return m_pageMode; }
    // The user picked a page in the chooser: stored, and the home shown.
    void OnShow(int pageMode);

    void SetPrescrizioniPage(const QString &page);
    void SetPrescrizioniModel(const QString &model) { m_requirementModel = model; }
    void SetActivityPage(const QString &page) { m_activityPage = page; }
    const QString &GetActivityPage() const { return m_activityPage; }

    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData) override;

    // "<path>.chm::/<topic>" as the page "<path>/<topic>"; any other text
    // as a file of the language folder. Empty for a topic that climbs out.
    static QUrl PageAddress(const QString &text);

protected:
    void SetHomeHTMLPath(const QString &page);
    void SetHomeHTMLPathAttivita();
    void SetHomeHTMLPathPrescrizioni();

private:
    void ShowHome();

    VCommandTarget *m_section = nullptr;
    QUrl m_home;
    int m_state = 0;
    int m_pageMode = ActivityPage;
    QString m_requirementPage;
    QString m_requirementModel;
    QString m_activityPage;
};
