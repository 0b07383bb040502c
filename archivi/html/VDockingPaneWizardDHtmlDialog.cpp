/*
 * Serves as the page body of a wizard sheet. HTML recorded by SetElement stays in m_elements and
 * is written out again at each exchange towards the page, so it survives a reload. Events and data
 * exchange are handed to the sheet when there is one.
 */
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDHtmlPage.h"
#include "VDockingPaneWizardSheet.h"

void VDockingPaneWizardDHtmlDialog::SetElement(const QString &id, const QString &html)
{
    // Ids stay unique: a known id is replaced in place and keeps its position in the writing
    // order.
    for (auto &entry : m_elements) {
        if (entry.first == id) {
            entry.second = html;
            return;
        }
    }
    m_elements.append({id, html});
}

QString VDockingPaneWizardDHtmlDialog::GetElement(const QString &id) const
{
    for (const auto &entry : m_elements) {
        if (entry.first == id)
            return entry.second;
    }
    return {};
}

void VDockingPaneWizardDHtmlDialog::OnBeforeExchange(bool saveAndValidate)
{
    // Only an exchange towards the page writes; while saving, it would overwrite what the user has
    // entered.
    if (saveAndValidate || !GetDocument())
        return;
    for (const auto &entry : std::as_const(m_elements))
        GetDocument()->SetElementHtml(entry.first, entry.second);
}

void VDockingPaneWizardDHtmlDialog::DoDataExchange(VDHtmlDataExchange *dx)
{
    if (m_pSheet)
        m_pSheet->HtmlPageViewDoDataExchange(dx, m_pSheet->GetCurrentPage());
}

long VDockingPaneWizardDHtmlDialog::OnHtmlOnClick(const QString &elementId)
{
    return m_pSheet ? m_pSheet->OnHtmlPageViewOnClick(elementId) : VDHtmlDialog::OnHtmlOnClick(elementId);
}

long VDockingPaneWizardDHtmlDialog::OnHtmlOnFocusOut(const QString &elementId)
{
    return m_pSheet ? m_pSheet->OnHtmlPageViewOnFocusOut(elementId) : VDHtmlDialog::OnHtmlOnFocusOut(elementId);
}

int VDockingPaneWizardDHtmlDialog::OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData)
{
    return m_pSheet ? m_pSheet->OnHtmlCommand(command, postedData) : VDHtmlDialog::OnHtmlCommand(command, postedData);
}

void VDockingPaneWizardDHtmlDialog::OnDocumentComplete(const QUrl &)
{
    // The elements exist only once the page has loaded, so recorded HTML and field values are sent
    // now.
    UpdateData(false);
}
