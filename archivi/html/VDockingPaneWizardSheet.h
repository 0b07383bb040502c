#pragma once
#include "dedezov_export.h"
#include "VDHtmlDialog.h"

#include <QList>
#include <QString>
#include <memory>

class QObject;
class VDockingPaneWizard;
class VDockingPaneWizardDHtmlDialog;
class VDockingPaneWizardHost;
struct VRuntimeClass;

// An HTML wizard: its face is the wizard template ("Wizard/Wizard.htm" of
// the language folder) with the wizard's title, the page counter, the
// current page's title and text and the links Back, Next, Finish and Cancel
// ("quarzel:WizardBackPage", ...). It holds an ordered list of wizards
// (VDockingPaneWizard, not owned) whose pages it numbers from 1 one after
// the other; the page body is an HTML page view (owned) or a window of a
// wizard's, shown by the host (the wizard view) beside the sheet.
class DEDEZOV_EXPORT VDockingPaneWizardSheet : public VDHtmlDialog {
public:
    VDockingPaneWizardSheet();
    ~VDockingPaneWizardSheet() override;

    void SetHost(VDockingPaneWizardHost *host) { m_host = host; }
    VDockingPaneWizardHost *GetHost() const { return m_host; }

    // Wizard list ---------------------------------------------------------------
    int AddWizard(VDockingPaneWizard *wizard);
    int InsertWizardAfter(VDockingPaneWizard *existing, VDockingPaneWizard *wizard);
    int InsertWizardBefore(VDockingPaneWizard *existing, VDockingPaneWizard *wizard);
    int RemoveWizard(VDockingPaneWizard *wizard);
    void RemoveAllWizard();
    // The wizard of page (from 1) and the page within it; throws VException
    // for a page below 1; null without wizards.
    VDockingPaneWizard *GetWizard(int page, int *pageInWizard = nullptr) const;
    int CountWizard() const { return int(m_wizards.size()); }
    bool ContainsWizard(VDockingPaneWizard *wizard) const { return m_wizards.contains(wizard); }
    bool IsMultiWizard() const { return !m_wizards.isEmpty(); }
    int SendWizardOnWizardInit();
    int SendWizardOnWizardCancel();
    int SendWizardOnWizardFinish();

    // Template page -------------------------------------------------------------
    void LoadPage();
    void SetTitle(const QString &text);
    const QString &GetTitle() const { return m_title; }
    void SetTotalPages(int pages);
    int GetStoredTotalPages() const { return m_totalPages; }
    void SetPage(int page);
    int GetCurrentPage() const { return m_currentPage; }
    void SetPageTitle(const QString &text);
    void SetPageHTMLTitle(const QString &html);
    void SetPagePreTitle(const QString &html);
    void SetPageBody(const QString &html);
    void SetElementText(const QString &id, const QString &text);
    void SetElementHTML(const QString &id, const QString &html);
    void UpdateBackNext();
    void CalcolatePages();

    // Page body ----------------------------------------------------------------
    void SetPageView(QObject *window);
    QObject *GetPageView() const { return m_pageView; }
    VDockingPaneWizardDHtmlDialog *HtmlPageViewCreate();
    VDockingPaneWizardDHtmlDialog *GetHtmlPageView() const { return m_htmlPageView.get(); }
    // Shows the library's HTML page of that id as the page body.
    void SetHtmlPageView(int htmlResourceId);
    void HtmlPageViewSetElementText(const QString &id, const QString &text);
    void HtmlPageViewSetElementHtml(const QString &id, const QString &html);
    void HtmlPageViewCreateSetElement(const QString &id, const QString &html);
    void HtmlPageViewCreateRemoveAllElement();
    int HtmlPageViewUpdateData(int save);
    static void DDX_HtmlPageView_Text_Value(VDHtmlDataExchange *dx, const QString &id, QString &value);
    static void DDX_HtmlPageView_Radio_Value(VDHtmlDataExchange *dx, const QString &name, long &value);
    static void DDX_HtmlPageView_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, QList<long> &value);
    // The page's select element of that id: the value of its chosen option.
    static void DDX_HtmlPageView_Select_Value(VDHtmlDataExchange *dx, const QString &id, QString &value);
    // The same for a number, its options' values in the number form: read,
    // the variable is 0 unless the chosen value reads as a number; no
    // message either way.
    static void DDX_HtmlPageView_Select_Value(VDHtmlDataExchange *dx, const QString &id, long &value);

    // Host --------------------------------------------------------------------
    void EndWizard();
    // The frame and the panes that the frame window is asked to show when
    // the wizard closes.
    void SetShowFrame(long id);
    void SetShowPane(const VRuntimeClass *paneClass);

    // Steps and hooks -----------------------------------------------------------
    virtual int OnWizardCancel();
    virtual int OnWizardFinish();
    virtual int OnWizardNextPage();
    virtual int OnWizardBackPage();
    virtual void OnWizardInit() {}
    virtual int OnWizardSetActivePage(int page);
    virtual int OnWizardKillActivePage(int page);
    virtual int GetTotalPages();
    virtual void OnCalcolatePages() {}
    virtual void HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page);
    virtual long OnHtmlPageViewOnClick(const QString &elementId);
    virtual long OnHtmlPageViewOnFocusOut(const QString &elementId);
    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData) override;
    // The template loaded: the start sequence.
    void OnDocumentComplete(const QUrl &url) override;
    // A menu or toolbar command while the wizard runs; 0 not handled.
    int OnCmdMsgUpdate(int commandId, bool &enabled);
    int OnCmdMsgCommand(unsigned commandId);

private:
    VDockingPaneWizard *CurrentWizard(int *pageInWizard) const;
    int Insert(qsizetype index, VDockingPaneWizard *wizard);

    VDockingPaneWizardHost *m_host = nullptr;
    QList<VDockingPaneWizard *> m_wizards;
    int m_totalPages = 0;
    int m_currentPage = 1;
    QString m_title;
    QObject *m_pageView = nullptr;
    std::unique_ptr<VDockingPaneWizardDHtmlDialog> m_htmlPageView;
};
