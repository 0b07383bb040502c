/*
 * Runs several wizards as one sequence by mapping a running page number to a wizard and the page
 * inside it. Loading the template starts the sequence in OnDocumentComplete; after that the links
 * arrive in OnHtmlCommand, and Next and Back ask the wizard concerned before SetPage moves on.
 * m_totalPages is a stored count that CalcolatePages refreshes from the wizards, and the buttons
 * depend on it. Two documents are written separately: the sheet's own template and the page body
 * in m_htmlPageView.
 */
#include "VDockingPaneWizardSheet.h"
#include "VDHtmlDataExchange.h"
#include "VDHtmlLanguageFolder.h"
#include "VDHtmlPage.h"
#include "VDockingPaneWizard.h"
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardHost.h"

#include "VException.h"
#include "VHTTPCommand.h"
#include "VNumber.h"

// Constructor and destructor are defined here because the header only declares
// VDockingPaneWizardDHtmlDialog, and the unique_ptr needs the full type to delete it.
VDockingPaneWizardSheet::VDockingPaneWizardSheet() = default;
VDockingPaneWizardSheet::~VDockingPaneWizardSheet() = default;

// Wizard list -----------------------------------------------------------------------

int VDockingPaneWizardSheet::Insert(qsizetype index, VDockingPaneWizard *wizard)
{
    // A wizard can be listed once only; null or a duplicate gives 0 and changes nothing.
    if (!wizard || m_wizards.contains(wizard))
        return 0;
    m_wizards.insert(index, wizard);
    // The sheet pointer is set before the hook, so OnWizardAdd can already use the sheet and finds
    // its wizard in the list. The stored page count is not touched here; CalcolatePages brings it
    // up to date.
    wizard->m_pSheet = this;
    wizard->OnWizardAdd();
    return 1;
}

int VDockingPaneWizardSheet::AddWizard(VDockingPaneWizard *wizard)
{
    return Insert(m_wizards.size(), wizard);
}

int VDockingPaneWizardSheet::InsertWizardAfter(VDockingPaneWizard *existing, VDockingPaneWizard *wizard)
{
    const qsizetype at = existing ? m_wizards.indexOf(existing) : -1;
    // With existing null or not listed, the wizard goes to the front.
    return Insert(at < 0 ? 0 : at + 1, wizard);
}

int VDockingPaneWizardSheet::InsertWizardBefore(VDockingPaneWizard *existing, VDockingPaneWizard *wizard)
{
    const qsizetype at = existing ? m_wizards.indexOf(existing) : -1;
    // With existing null or not listed, the wizard goes to the end, the opposite of
    // InsertWizardAfter.
    return Insert(at < 0 ? m_wizards.size() : at, wizard);
}

int VDockingPaneWizardSheet::RemoveWizard(VDockingPaneWizard *wizard)
{
    if (!wizard)
        return 0;
    // The hook runs while the wizard is still in the list.
    wizard->OnWizardRemove();
    return m_wizards.removeOne(wizard) ? 1 : 0;
}

void VDockingPaneWizardSheet::RemoveAllWizard()
{
    while (!m_wizards.isEmpty()) {
        VDockingPaneWizard *w = m_wizards.first();
        w->OnWizardRemove();
        m_wizards.removeFirst();
    }
}

// Walks the list, taking each wizard's page count off the number until nothing remains. With
// wizards of 3 and 2 pages, page 4 leaves 1 after the first, so the result is the second wizard,
// page 1; page 3 leaves 0 and stays with the first. A page past the end gives the last wizard with
// a number above its count: page 6 gives page 3 of the second.
VDockingPaneWizard *VDockingPaneWizardSheet::GetWizard(int page, int *pageInWizard) const
{
    if (page < 1)
        V_THROW(VException, QStringLiteral("wizard page %1 out of range").arg(page));
    VDockingPaneWizard *found = nullptr;
    int remaining = page;
    for (VDockingPaneWizard *w : m_wizards) {
        if (remaining <= 0)
            break;
        if (pageInWizard)
            *pageInWizard = remaining;
        found = w;
        remaining -= w->GetTotalPages();
    }
    return found;
}

VDockingPaneWizard *VDockingPaneWizardSheet::CurrentWizard(int *pageInWizard) const
{
    return m_wizards.isEmpty() ? nullptr : GetWizard(m_currentPage, pageInWizard);
}

int VDockingPaneWizardSheet::SendWizardOnWizardInit()
{
    for (VDockingPaneWizard *w : std::as_const(m_wizards))
        w->OnWizardInit();
    return 1;
}

// The first wizard that refuses stops the round. Those before it have already had the hook and get
// it again at the next attempt, so the hook has to bear repeated calls.
int VDockingPaneWizardSheet::SendWizardOnWizardCancel()
{
    for (VDockingPaneWizard *w : std::as_const(m_wizards)) {
        if (!w->OnWizardCancel())
            return 0;
    }
    return 1;
}

// Same rule as for cancelling: the first refusal ends the round, after earlier wizards have
// already run their finish hook.
int VDockingPaneWizardSheet::SendWizardOnWizardFinish()
{
    for (VDockingPaneWizard *w : std::as_const(m_wizards)) {
        if (!w->OnWizardFinish())
            return 0;
    }
    return 1;
}

// Template page ----------------------------------------------------------------------

void VDockingPaneWizardSheet::LoadPage()
{
    const QUrl url = VDHtmlLanguageFolder::PageUrl(QStringLiteral("Wizard/Wizard.htm"));
    // The address is stored even without a document; Navigate runs only when one is there.
    SetHtmlUrl(url);
    if (GetDocument())
        GetDocument()->Navigate(url);
}

void VDockingPaneWizardSheet::SetTitle(const QString &text)
{
    m_title = text;
    SetElementText(QStringLiteral("WizardTitle"), text);
}

void VDockingPaneWizardSheet::SetTotalPages(int pages)
{
    m_totalPages = pages;
    SetElementText(QStringLiteral("WizardPages"), QString::number(pages));
}

void VDockingPaneWizardSheet::SetPage(int page)
{
    // The number is stored first because UpdateBackNext reads it. The page is not checked against
    // the total; callers do that.
    m_currentPage = page;
    SetElementText(QStringLiteral("WizardPage"), QString::number(page));
    UpdateBackNext();
}

void VDockingPaneWizardSheet::SetPageTitle(const QString &text)
{
    SetElementText(QStringLiteral("WizardPageTitle"), text);
}

void VDockingPaneWizardSheet::SetPageHTMLTitle(const QString &html)
{
    // Writes the same element as SetPageTitle, but as markup, so the later of the two calls wins.
    SetElementHTML(QStringLiteral("WizardPageTitle"), html);
}

void VDockingPaneWizardSheet::SetPagePreTitle(const QString &html)
{
    SetElementHTML(QStringLiteral("WizardPagePreTitle"), html);
}

void VDockingPaneWizardSheet::SetPageBody(const QString &html)
{
    SetElementHTML(QStringLiteral("WizardPageBody"), html);
}

void VDockingPaneWizardSheet::SetElementText(const QString &id, const QString &text)
{
    // Without a document the text is dropped, not kept for later.
    if (GetDocument())
        GetDocument()->SetElementText(id, text);
}

void VDockingPaneWizardSheet::SetElementHTML(const QString &id, const QString &html)
{
    if (GetDocument())
        GetDocument()->SetElementHtml(id, html);
}

// Derives the links from the current page and the stored total. On page 1 of 3, Next (to 2) and
// Cancel show; on page 2, Back (to 1) and Next (to 3); on page 3, Back (to 2) and Finish. A wizard
// of a single page shows Finish and Cancel together.
void VDockingPaneWizardSheet::UpdateBackNext()
{
    VDHtmlPage *page = GetDocument();
    if (!page)
        return;
    const bool last = m_currentPage >= m_totalPages;
    page->SetElementShown(QStringLiteral("WizardSpanFinish"), last);
    page->SetElementShown(QStringLiteral("WizardSpanNext"), !last);
    page->SetElementText(QStringLiteral("WizardNextPage"), QString::number(m_currentPage + 1));
    page->SetElementShown(QStringLiteral("WizardSpanBack"), m_currentPage > 1);
    page->SetElementText(QStringLiteral("WizardBackPage"), QString::number(m_currentPage - 1));
    page->SetElementShown(QStringLiteral("WizardSpanCancel"), m_currentPage <= 1);
}

void VDockingPaneWizardSheet::CalcolatePages()
{
    // The sheet and then the wizards adjust their page counts first, so that the total below adds
    // up the new ones.
    OnCalcolatePages();
    for (VDockingPaneWizard *w : std::as_const(m_wizards))
        w->OnCalcolatePages();
    const int total = GetTotalPages();
    if (total != m_totalPages) {
        SetTotalPages(total);
        // A page that was last may no longer be, or the reverse, so the links are worked out
        // again.
        UpdateBackNext();
    }
}

// Page body ----------------------------------------------------------------------------

void VDockingPaneWizardSheet::SetPageView(QObject *window)
{
    m_pageView = window;
    if (m_host)
        m_host->ShowPageWindow(window);
}

// Creates the view on first use and keeps it for the sheet's lifetime. It gets this sheet as its
// target, which is how its clicks, commands and data exchange come back here.
VDockingPaneWizardDHtmlDialog *VDockingPaneWizardSheet::HtmlPageViewCreate()
{
    if (!m_htmlPageView)
        m_htmlPageView = std::make_unique<VDockingPaneWizardDHtmlDialog>(this);
    return m_htmlPageView.get();
}

void VDockingPaneWizardSheet::SetHtmlPageView(int htmlResourceId)
{
    VDockingPaneWizardDHtmlDialog *view = HtmlPageViewCreate();
    // The address is set before the host shows the view, so it is already known there.
    view->SetHtmlUrl(VDHtmlLanguageFolder::ResourceUrl(htmlResourceId));
    // No window is the page body any more; GetPageView returns null while the HTML view is shown.
    m_pageView = nullptr;
    if (m_host)
        m_host->ShowHtmlPageView(view);
    // The page's data follow when it has loaded (the view's
    // OnDocumentComplete); a page already there gets them now.
    if (view->GetDocument())
        view->GetDocument()->Navigate(view->GetHtmlUrl());
}

// Writes into the loaded page only; the text is not recorded and is gone after the next load.
// HtmlPageViewCreateSetElement records its HTML instead.
void VDockingPaneWizardSheet::HtmlPageViewSetElementText(const QString &id, const QString &text)
{
    if (m_htmlPageView && m_htmlPageView->GetDocument())
        m_htmlPageView->GetDocument()->SetElementText(id, text);
}

void VDockingPaneWizardSheet::HtmlPageViewSetElementHtml(const QString &id, const QString &html)
{
    if (m_htmlPageView && m_htmlPageView->GetDocument())
        m_htmlPageView->GetDocument()->SetElementHtml(id, html);
}

void VDockingPaneWizardSheet::HtmlPageViewCreateSetElement(const QString &id, const QString &html)
{
    HtmlPageViewCreate()->SetElement(id, html);
}

void VDockingPaneWizardSheet::HtmlPageViewCreateRemoveAllElement()
{
    // Clears the record only; what the page already shows stays.
    HtmlPageViewCreate()->RemoveAllElement();
}

int VDockingPaneWizardSheet::HtmlPageViewUpdateData(int save)
{
    return HtmlPageViewCreate()->UpdateData(save != 0) ? 1 : 0;
}

void VDockingPaneWizardSheet::DDX_HtmlPageView_Text_Value(VDHtmlDataExchange *dx, const QString &id, QString &value)
{
    DDX_DHtml_Text_Value(dx, id, value);
}

void VDockingPaneWizardSheet::DDX_HtmlPageView_Radio_Value(VDHtmlDataExchange *dx, const QString &name, long &value)
{
    DDX_DHtml_Radio_Value(dx, name, value);
}

void VDockingPaneWizardSheet::DDX_HtmlPageView_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name,
                                                              QList<long> &value)
{
    DDX_DHtml_CheckBox_Value(dx, name, value);
}

// A select element's value property is the value of its chosen option;
// written, it chooses the option of that value (none when no option has it).
// It goes both ways as a text field's value does.
void VDockingPaneWizardSheet::DDX_HtmlPageView_Select_Value(VDHtmlDataExchange *dx, const QString &id, QString &value)
{
    DDX_DHtml_Text_Value(dx, id, value);
}

void VDockingPaneWizardSheet::DDX_HtmlPageView_Select_Value(VDHtmlDataExchange *dx, const QString &id, long &value)
{
    // Writing, this text is what the page gets; reading, the chosen option's value replaces it.
    QString text = VNumberLong(value, 0);
    DDX_HtmlPageView_Select_Value(dx, id, text);
    // After writing or a failed read the variable keeps its number.
    if (!dx->m_bSaveAndValidate || dx->m_bFailed)
        return;
    value = 0;
    VNumberLong(text, value);
}

// Host ------------------------------------------------------------------------------------

void VDockingPaneWizardSheet::EndWizard()
{
    if (m_host)
        m_host->PostWizardClose();
}

void VDockingPaneWizardSheet::SetShowFrame(long id)
{
    if (m_host)
        m_host->SetShowFrame(id);
}

void VDockingPaneWizardSheet::SetShowPane(const VRuntimeClass *paneClass)
{
    if (m_host)
        m_host->SetShowPane(paneClass);
}

// Steps --------------------------------------------------------------------------------------

int VDockingPaneWizardSheet::OnWizardCancel()
{
    return SendWizardOnWizardCancel();
}

int VDockingPaneWizardSheet::OnWizardFinish()
{
    return SendWizardOnWizardFinish();
}

// Leaves the page in a fixed order: save and ask the current page, recount, ask the next page,
// then move. The recount comes after saving because the answers just given may change the number
// of pages. A refusal at either question keeps m_currentPage, and during OnWizardSetActivePage it
// is still the page being left.
int VDockingPaneWizardSheet::OnWizardNextPage()
{
    if (m_currentPage >= m_totalPages || !OnWizardKillActivePage(m_currentPage))
        return 0;
    CalcolatePages();
    if (!OnWizardSetActivePage(m_currentPage + 1))
        return 0;
    SetPage(m_currentPage + 1);
    return 1;
}

// Going back neither reads the page's fields nor calls OnWizardKillActivePage, so unsaved or
// invalid input does not hold the user.
int VDockingPaneWizardSheet::OnWizardBackPage()
{
    if (m_currentPage <= 1 || !OnWizardSetActivePage(m_currentPage - 1))
        return 0;
    SetPage(m_currentPage - 1);
    return 1;
}

int VDockingPaneWizardSheet::OnWizardSetActivePage(int page)
{
    int inWizard = 0;
    // The empty check comes first, so a sheet without wizards skips GetWizard and its range
    // exception; the step is then allowed.
    VDockingPaneWizard *w = m_wizards.isEmpty() ? nullptr : GetWizard(page, &inWizard);
    return w ? w->OnWizardSetActivePage(inWizard) : 1;
}

int VDockingPaneWizardSheet::OnWizardKillActivePage(int page)
{
    // The fields are saved before the wizard is asked, so it judges current values; a failed save
    // refuses the step without asking it. The exchange comes back through
    // HtmlPageViewDoDataExchange with the sheet's current page.
    if (!HtmlPageViewCreate()->UpdateData(true))
        return 0;
    int inWizard = 0;
    VDockingPaneWizard *w = m_wizards.isEmpty() ? nullptr : GetWizard(page, &inWizard);
    return w ? w->OnWizardKillActivePage(inWizard) : 1;
}

// Without wizards this is 0, which makes any page the last one; a derived sheet with pages of its
// own has to override it.
int VDockingPaneWizardSheet::GetTotalPages()
{
    int total = 0;
    for (VDockingPaneWizard *w : std::as_const(m_wizards))
        total += w->GetTotalPages();
    return total;
}

void VDockingPaneWizardSheet::HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page)
{
    int inWizard = 0;
    if (VDockingPaneWizard *w = m_wizards.isEmpty() ? nullptr : GetWizard(page, &inWizard))
        w->HtmlPageViewDoDataExchange(dx, inWizard);
}

long VDockingPaneWizardSheet::OnHtmlPageViewOnClick(const QString &elementId)
{
    VDockingPaneWizard *w = CurrentWizard(nullptr);
    // Without a wizard the answer is the COM code for a member not found, meaning that nothing
    // handled the event.
    return w ? w->OnHtmlPageViewOnClick(elementId) : DISP_E_MEMBERNOTFOUND;
}

long VDockingPaneWizardSheet::OnHtmlPageViewOnFocusOut(const QString &elementId)
{
    VDockingPaneWizard *w = CurrentWizard(nullptr);
    return w ? w->OnHtmlPageViewOnFocusOut(elementId) : DISP_E_MEMBERNOTFOUND;
}

// Receives the links of the template and, passed on by the view, those of the page body. The four
// step commands count as handled even when the step was refused, so they go no further. Other
// commands go to the current wizard first and then to the base dialog.
int VDockingPaneWizardSheet::OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData)
{
    if (command.IsCommand(QStringLiteral("WizardCancel"))) {
        if (OnWizardCancel())
            EndWizard();
        return 1;
    }
    if (command.IsCommand(QStringLiteral("WizardFinish"))) {
        // The last page is saved and asked like any page being left, before the wizards finish;
        // cancelling saves nothing.
        if (OnWizardKillActivePage(m_currentPage) && OnWizardFinish())
            EndWizard();
        return 1;
    }
    if (command.IsCommand(QStringLiteral("WizardNextPage"))) {
        OnWizardNextPage();
        return 1;
    }
    if (command.IsCommand(QStringLiteral("WizardBackPage"))) {
        OnWizardBackPage();
        return 1;
    }
    if (VDockingPaneWizard *w = CurrentWizard(nullptr)) {
        if (w->OnHtmlCommand(command, postedData))
            return 1;
    }
    return VDHtmlDialog::OnHtmlCommand(command, postedData);
}

// Runs at each load of the template, so loading it again starts over at page 1.
void VDockingPaneWizardSheet::OnDocumentComplete(const QUrl &url)
{
    if (url.isEmpty())
        return;
    try {
        // The hooks come before the count because they may settle how many pages there are, and
        // the count before SetPage because the links depend on it. Here SetPage precedes
        // OnWizardSetActivePage, unlike in a Next step, and the result is ignored as there is no
        // earlier page to stay on.
        OnWizardInit();
        SendWizardOnWizardInit();
        CalcolatePages();
        SetPage(1);
        OnWizardSetActivePage(1);
    } catch (const VException &) {
        // The sheet shows what was set up before.
    }
}

int VDockingPaneWizardSheet::OnCmdMsgUpdate(int commandId, bool &enabled)
{
    int inWizard = 0;
    VDockingPaneWizard *w = CurrentWizard(&inWizard);
    // The wizard gets the page number within itself, not the sheet's; 0 leaves the command
    // unhandled.
    return w ? w->OnCmdMsgUpdate(commandId, enabled, inWizard) : 0;
}

int VDockingPaneWizardSheet::OnCmdMsgCommand(unsigned commandId)
{
    int inWizard = 0;
    VDockingPaneWizard *w = CurrentWizard(&inWizard);
    return w ? w->OnCmdMsgCommand(commandId, inWizard) : 0;
}
