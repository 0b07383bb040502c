/*
 * Runs the selection of an archive's components, from the list page through the set-up wizards to
 * storing the result. The archive's own component set serves as working state: each click on the
 * component list rewrites it in memory, and AddWizards reads it to decide which set-up wizards
 * follow. m_initial keeps the set found at the start, both to undo this on cancel and to recognise
 * components the user may keep without having the right to add them. Finishing settles the set
 * according to the view shown, stores it and then notifies the archive.
 */
#include "VArchiviComponentSelectWizardSheet.h"

#include "VArchivi.h"
#include "VArchiviComponents.h"
#include "VArchiviCreate.h"
#include "VArchiviStartup.h"
#include "VException.h"
#include "VPrompt.h"

VArchiviComponentSelectWizardSheet::VArchiviComponentSelectWizardSheet(VArchivi *archive) : m_archive(archive)
{
    // Stays empty when the archive has no type object; the list then offers nothing.
    VArchiviComponents offered;
    if (VArchiviCreate *kind = archive->GetTypeCreate())
        kind->GetSupportedComponents(offered);
    m_list.m_offered = offered.GetCodes();
    m_list.m_archive = archive;
    // Runs parallel to m_offered, the same index meaning the same component, so the offered codes
    // must be final before this line.
    m_extra = QList<VDockingPaneWizard *>(m_list.m_offered.size(), nullptr);
    m_initial = archive->GetComponents().GetCodes();
    for (int code : std::as_const(m_list.m_offered)) {
        if (archive->IsComponent(code))
            m_list.m_selected.append(code);
    }
}

void VArchiviComponentSelectWizardSheet::SetComponentWizard(int code, VDockingPaneWizard *wizard)
{
    const qsizetype at = m_list.m_offered.indexOf(code);
    if (at >= 0)
        m_extra[at] = wizard;
}

void VArchiviComponentSelectWizardSheet::AddWizards()
{
    AddWizard(&m_list);
    // The set-up wizards follow the order of the offered codes, not the order in which they were
    // registered or ticked.
    for (qsizetype i = 0; i < m_list.m_offered.size(); ++i) {
        const int code = m_list.m_offered.at(i);
        if (m_extra.at(i) && m_archive->IsComponent(code) && m_list.IsPermitted(code))
            AddWizard(m_extra.at(i));
    }
}

void VArchiviComponentSelectWizardSheet::OnWizardInit()
{
    SetTitle(VArchiviStartup::s_RESOURCE.LoadString(15065));
    AddWizards();
    OnLoad();
    // Wizards that AddWizards left out are initialised too, because a later tick can add them
    // without passing here again.
    for (VDockingPaneWizard *extra : std::as_const(m_extra)) {
        if (extra)
            extra->OnWizardInit();
    }
}

long VArchiviComponentSelectWizardSheet::OnHtmlPageViewOnClick(const QString &elementId)
{
    // In the document view the set is left alone until the end, where FinishDocuments works it
    // out.
    if (GetCurrentPage() == 1 && !m_list.m_view) {
        // A tick changes the archive's set in memory at once, so that the
        // wizards of the chosen components follow the list.
        HtmlPageViewUpdateData(1);
        VArchiviComponents &components = m_archive->GetComponents();
        components.RemoveAll();
        for (long code : std::as_const(m_list.m_selected)) {
            if (m_list.m_offered.contains(int(code)))
                components.Add(int(code));
        }
        // The chain is rebuilt from nothing, after the set has changed, since AddWizards asks the
        // archive which components it has. Page count and buttons depend on the new chain and come
        // last.
        RemoveAllWizard();
        AddWizards();
        CalcolatePages();
        UpdateBackNext();
    }
    return VDockingPaneWizardSheet::OnHtmlPageViewOnClick(elementId);
}

int VArchiviComponentSelectWizardSheet::OnWizardCancel()
{
    const QString text = VArchiviStartup::s_RESOURCE.LoadString(15064);
    // Any answer but yes returns 0, which keeps the wizard open with the current choice.
    if (VPrompt::Current().MessageBox(text, VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) != VPrompt::IDYES)
        return 0;
    // Clicks have already changed the set in memory, so it has to be put back; nothing was stored
    // yet, so no save is needed.
    VArchiviComponents &components = m_archive->GetComponents();
    components.RemoveAll();
    for (int code : std::as_const(m_initial))
        components.Add(code);
    return 1;
}

void VArchiviComponentSelectWizardSheet::FinishDocuments()
{
    VArchiviComponents &components = m_archive->GetComponents();
    components.RemoveAll();
    try {
        for (long document : std::as_const(m_list.m_documents)) {
            for (int code : m_list.DocumentComponents(document)) {
                // A component without the right is accepted only if the archive had it at the
                // start. For example, a document needing 3 and 5, with no right on 5 and 5 not
                // present before, adds only 3.
                if (m_list.IsPermitted(code) || m_initial.contains(code))
                    components.Add(code);
            }
        }
    } catch (const VException &) {
        // What was added before stays.
    }
}

// The set already follows the ticks from the clicks; this lets the set-up wizards finish, each of
// which can refuse, and takes out what the user may not add.
bool VArchiviComponentSelectWizardSheet::FinishComponents()
{
    VArchiviComponents &components = m_archive->GetComponents();
    for (qsizetype i = 0; i < m_list.m_offered.size(); ++i) {
        const int code = m_list.m_offered.at(i);
        // Only the set-up wizards that run are asked: the one of a component
        // not chosen has no sheet to reach.
        if (m_extra.at(i) && ContainsWizard(m_extra.at(i)) && !m_extra.at(i)->OnWizardFinish())
            return false;
        // A component the user may not change is never switched on here.
        if (!m_list.IsPermitted(code) && !m_initial.contains(code))
            components.Remove(code);
    }
    return true;
}

int VArchiviComponentSelectWizardSheet::OnWizardFinish()
{
    if (!OnSave())
        return 0;
    if (m_list.m_view)
        FinishDocuments();
    else if (!FinishComponents())
        return 0;
    // Stored before the archive is notified, so that whoever reacts finds the new set in the
    // database as well.
    m_archive->SaveComponents();
    m_archive->SinkComponentChanged(0);
    return 1;
}
