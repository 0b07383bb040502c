/*
 * Switches a single component of an archive on or off. The state at the start picks the first
 * page, and OnAtEnd combines that state with the page's choice to tell derived sheets which pages
 * should follow. The archive's set stays untouched while the pages are shown; OnWizardFinish
 * changes it, asks OnSave, and either restores the copy or stores the change and passes it on to
 * the main archive and its children.
 */
#include "VArchiviComponentWizardSheet.h"

#include "VArchivi.h"
#include "VArchiviComponents.h"
#include "VArchiviStartup.h"
#include "VPrompt.h"

VArchiviComponentWizardSheet::VArchiviComponentWizardSheet(VArchivi *archive, int component)
    : m_archive(archive), m_component(component)
{
}

void VArchiviComponentWizardSheet::SetComponentDescription(const QString &text)
{
    // Both pages get the text, because which of them is shown is decided only in OnWizardInit.
    m_enable.m_description = text;
    m_disable.m_description = text;
}

bool VArchiviComponentWizardSheet::CurrentlyOff()
{
    return !m_archive->GetComponents().IsComponent(m_component);
}

// The two choices mean opposite things: for a component that is on, the disable page's starting
// choice 0 gives 1, it stays on, and choice 1 gives 0.
int VArchiviComponentWizardSheet::OnAtEnd()
{
    // The enable page's yes switches it on; the disable page's yes off.
    return CurrentlyOff() ? int(m_enable.m_choice != 0) : int(m_disable.m_choice == 0);
}

void VArchiviComponentWizardSheet::OnWizardInit()
{
    SetTitle(VArchiviStartup::s_RESOURCE.LoadString(15067) + QLatin1Char(' ') +
             VArchiviComponents::GetName(m_component));
    m_enable.m_component = m_component;
    m_disable.m_component = m_component;
    const int off = CurrentlyOff() ? 1 : 0;
    // The question goes in front, then the derived sheet's pages; OnLoad comes last because its
    // base version initialises the wizards inserted by then.
    InsertWizardAfter(nullptr, off ? static_cast<VDockingPaneWizard *>(&m_enable) : &m_disable);
    OnAddRemoveNextWizard(off, OnAtEnd());
    OnLoad(off);
}

void VArchiviComponentWizardSheet::OnLoad(int)
{
    SendWizardOnWizardInit();
}

void VArchiviComponentWizardSheet::OnAddRemoveNextWizard(int, int) {}

long VArchiviComponentWizardSheet::OnHtmlPageViewOnClick(const QString &elementId)
{
    if (GetCurrentPage() == 1) {
        // The click is read into m_choice first, otherwise OnAtEnd would answer for the previous
        // choice and the following pages would lag one click behind.
        HtmlPageViewUpdateData(1);
        OnAddRemoveNextWizard(CurrentlyOff() ? 1 : 0, OnAtEnd());
        CalcolatePages();
        UpdateBackNext();
    }
    return VDockingPaneWizardSheet::OnHtmlPageViewOnClick(elementId);
}

int VArchiviComponentWizardSheet::OnWizardCancel()
{
    const QString text = VArchiviStartup::s_RESOURCE.LoadString(15066).arg(VArchiviComponents::GetName(m_component));
    // Nothing needs undoing here, as the set is changed only in OnWizardFinish.
    return VPrompt::Current().MessageBox(text, VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) == VPrompt::IDYES ? 1 : 0;
}

int VArchiviComponentWizardSheet::OnSave(int onAtEnd)
{
    if (!SendWizardOnWizardFinish())
        return 0;
    // A chained archive leaves the decision to its main archive; one without a main archive
    // decides for itself.
    VArchivi *main = m_archive->GetMainArchive() ? m_archive->GetMainArchive() : m_archive;
    return main->OnSaveComponent(m_component, onAtEnd);
}

int VArchiviComponentWizardSheet::OnWizardFinish()
{
    // These three are taken before the set changes, since they read it. When switching off,
    // OnAtEnd gives 0 here; asked after the change it would consult the enable page, whose
    // untouched choice of 1 gives the opposite answer.
    const bool off = CurrentlyOff();
    const bool change = off ? m_enable.m_choice != 0 : m_disable.m_choice != 0;
    const int onAtEnd = OnAtEnd();
    VArchiviComponents &components = m_archive->GetComponents();
    VArchiviComponents before;
    before.Copy(components);
    // OnSave runs with the new state already in memory, and a refusal copies the old set back and
    // keeps the wizard open.
    if (change)
        components.Change(m_component);
    if (!OnSave(onAtEnd)) {
        components.Copy(before);
        return 0;
    }
    if (change)
        m_archive->SaveComponents();
    // Sent even when nothing was switched, since the set-up pages may have been used with the
    // component left as it was.
    m_archive->SinkComponentChanged(m_component);
    OnChangeComponent(m_archive->IsComponent(m_component) ? 1 : 0);
    return 1;
}

// Starts from the main archive even if the sheet was opened on a child, so the whole group hears
// of it, the main archive first.
void VArchiviComponentWizardSheet::OnChangeComponent(int on)
{
    VArchivi *main = m_archive->GetMainArchive() ? m_archive->GetMainArchive() : m_archive;
    main->OnChangeComponent(this, on);
    for (int i = 0; i < main->CountChildArchive(); ++i)
        main->GetChildArchive(i)->OnChangeComponent(this, on);
}
