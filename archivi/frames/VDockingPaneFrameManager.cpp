/*
 * Runs frames described by a table: builds a frame the first time its id is needed, shows it in
 * the view area or in a docking pane, and destroys it again. Managers can be chained, and the
 * frame map, frame data and pane manager are then taken from the root, while each manager
 * remembers the frames it created itself. What may be shown is found by walking pane lists and
 * asking IsPermission about the ids in them. The pane manager reports back through
 * OnDockingPaneNotify, which moves frames into and out of panes. InitFrameManager supplies the
 * table, and Close gives everything up.
 */
#include "VDockingPaneFrameManager.h"

#include "VAbstractDockingPane.h"
#include "VAbstractDockingPaneFrame.h"
#include "VAbstractDockingPaneManager.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameInfoComponentMenu.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFrameName.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneNotify.h"
#include "VDockingPaneSection.h"

namespace {

using PaneInfo = VDockingPaneFramePaneInfo;

// Stands in for a setting that was not supplied, so the two pointers below are never null and can
// be called without a test.
bool settingOff()
{
    return false;
}

// Both settings belong to the process, not to one manager: a change reaches every manager at once.
VDockingPaneFrameManager::SettingFunction s_splitterGetLock = settingOff;
VDockingPaneFrameManager::SettingFunction s_splitterGetDestroy = settingOff;

// Rectangle and direction of a frame pane shown without its own placement.
constexpr VDockingPaneRect DefaultFramePaneRect{0, 0, 200, 200};
constexpr int DefaultFramePaneDirection = 2; // top

} // namespace

VDockingPaneFrameManager::VDockingPaneFrameManager() = default;

// After Close or DetachPaneManager the pointer is null and nothing is left to detach.
VDockingPaneFrameManager::~VDockingPaneFrameManager()
{
    if (m_paneManager)
        m_paneManager->DetachFrameManager(this);
}

void VDockingPaneFrameManager::SetSplitterSettings(SettingFunction getLock, SettingFunction getDestroy)
{
    s_splitterGetLock = getLock ? getLock : settingOff;
    s_splitterGetDestroy = getDestroy ? getDestroy : settingOff;
}

bool VDockingPaneFrameManager::GetSplitterLock()
{
    return s_splitterGetLock();
}

bool VDockingPaneFrameManager::GetSplitterDestroy()
{
    return s_splitterGetDestroy();
}

// Binding ---------------------------------------------------------------

void VDockingPaneFrameManager::InitFrameManager(QObject *document, QObject *ribbonBar, VDockingPaneSection *section,
                                                VAbstractDockingPaneManager *paneManager,
                                                const VDockingPaneFrameManagerInfo *head)
{
    // A repeated call first leaves the pane manager of the earlier binding.
    if (m_paneManager)
        m_paneManager->DetachFrameManager(this);
    m_section = section;
    m_paneManager = paneManager;
    m_document = document;
    m_ribbonBar = ribbonBar;
    // The record before the first entry is a head that carries the resource language and menu id
    // for the names. The entries follow it up to the first negative id, and GetFrameName relies on
    // the head's id being negative too.
    m_frameTable = head ? head + 1 : nullptr;
    if (m_paneManager)
        m_paneManager->AttachFrameManager(this);

    // Icons are taken from the ribbon only when there is a pane manager to receive them and a
    // table to walk; the binding itself is complete without them.
    if (!m_paneManager || !m_frameTable || !m_ribbonBar)
        return;
    for (const VDockingPaneFrameManagerInfo *e = m_frameTable; e->nID >= 0; ++e) {
        const VDockingPaneFrameInfo *info = e->pFrameInfo;
        // The frame's id names the icon, and the command id of its first entry says which ribbon
        // image to use. Entries without a frame or a command are passed over.
        if (info && info->pPaneInfo && info->pPaneInfo->nCommandID != 0)
            m_paneManager->SetPaneIconFromRibbon(m_ribbonBar, e->nID, info->pPaneInfo->nCommandID);
    }
}

// A refused manager leaves the present link as it was. Null makes this manager its own root, so
// that its own table and frame map are the ones looked up.
void VDockingPaneFrameManager::SetSuperFrameManager(VDockingPaneFrameManager *superManager)
{
    // A chain that led back here would make every lookup walk for ever.
    for (VDockingPaneFrameManager *m = superManager; m; m = m->m_superManager) {
        if (m == this)
            return;
    }
    m_superManager = superManager;
}

VDockingPaneFrameManager *VDockingPaneFrameManager::GetRootFrameManager()
{
    VDockingPaneFrameManager *m = this;
    while (m->m_superManager)
        m = m->m_superManager;
    return m;
}

const VDockingPaneFrameManager *VDockingPaneFrameManager::GetRootFrameManager() const
{
    // The cast is harmless because the walk up the chain changes nothing.
    return const_cast<VDockingPaneFrameManager *>(this)->GetRootFrameManager();
}

void VDockingPaneFrameManager::PopulateSection(VDockingPaneSection *section)
{
    if (m_frameTable && section)
        section->Populate(this);
}

QObject *VDockingPaneFrameManager::GetRibbonBar() const
{
    return GetRootFrameManager()->m_ribbonBar;
}

VAbstractDockingPaneManager *VDockingPaneFrameManager::GetPaneManager() const
{
    return GetRootFrameManager()->m_paneManager;
}

// Permissions -----------------------------------------------------------

bool VDockingPaneFrameManager::IsPermission(int, int)
{
    // Grants every right on every id, so a permission list with at least one id in it lets its
    // entry through.
    return true;
}

// No list means no restriction. With a list, one granted id is enough: for 5, 8, 0 the entry is
// shown when 5 or 8 is granted. A list holding only the closing 0 grants nothing and hides the
// entry.
bool VDockingPaneFrameManager::OnCanShowPane(const VDockingPaneFrameInfo *, const VDockingPaneFramePaneInfo *entry)
{
    if (!entry || !entry->pPermissions)
        return true;
    for (const qint32 *id = entry->pPermissions; *id != 0; ++id) {
        if (IsPermission(RightShow, *id))
            return true;
    }
    return false;
}

// A command missing from the list is offered, while a listed one needs a grant on at least one of
// its pairs. With the pairs (10, 1), (10, 2), (0, 0), command 10 needs permission 1 or 2, and
// command 11 is offered without a question.
bool VDockingPaneFrameManager::OnCanShowMenu(const VDockingPaneFrameInfo *info, long commandId)
{
    if (!info || !info->pComponentMenu)
        return true;
    bool listed = false;
    for (const VDockingPaneFrameInfoComponentMenu *pair = info->pComponentMenu; pair->nCommandID != 0; ++pair) {
        if (pair->nCommandID != commandId)
            continue;
        if (IsPermission(RightShow, pair->nPermissionID))
            return true;
        listed = true;
    }
    return !listed;
}

bool VDockingPaneFrameManager::CanShowPane(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry)
{
    // The path starts with the description itself, so a linked frame that links back to it is not
    // walked again.
    QList<const VDockingPaneFrameInfo *> linkPath{info};
    return CanShowPane(info, entry, linkPath);
}

// Tells whether the block that begins at entry offers at least one pane. A single pane leaves
// depth at 0 and is judged alone. A TabBegin raises depth to 1: if its first pane is refused and
// its second granted, the second returns true; if both are refused, TabEnd brings depth to 0 and
// the answer is false.
bool VDockingPaneFrameManager::CanShowPane(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry,
                                           QList<const VDockingPaneFrameInfo *> &linkPath)
{
    // This also covers a linked description that has no pane list.
    if (!entry)
        return false;
    int depth = 0;
    bool inHelp = false;
    for (const PaneInfo *e = entry; e->nType != PaneInfo::End; ++e) {
        switch (e->nType) {
        case PaneInfo::Head:
        case PaneInfo::FrameBegin:
        case PaneInfo::TabBegin:
            ++depth;
            break;
        case PaneInfo::FrameEnd:
        case PaneInfo::TabEnd:
            --depth;
            break;
        case PaneInfo::HelpBegin:
            ++depth;
            inHelp = true;
            break;
        case PaneInfo::HelpEnd:
            --depth;
            inHelp = false;
            break;
        case PaneInfo::Link: {
            const VDockingPaneFrameInfo *linked = e->pLinkFrame;
            // Frames that link each other would be tested for ever: a frame
            // already being tested further up adds nothing.
            if (!inHelp && linked && !linkPath.contains(linked) && OnCanShowPane(info, e)) {
                linkPath.append(linked);
                const bool offered = CanShowPane(linked, linked->pPaneInfo, linkPath);
                // The path holds only the descriptions being tested at this moment. Taking the
                // frame off again lets a later link to it elsewhere be tested in its own right.
                linkPath.removeLast();
                if (offered)
                    return true;
            }
            break;
        }
        default:
            // Entries inside a help block do not count, so a frame is not offered on account of
            // its help views alone.
            if (!inHelp && e->IsPane() && OnCanShowPane(info, e))
                return true;
            break;
        }
        // Checked after the entry was handled, so that the closing entry, or a lone pane, ends the
        // walk and what follows the block has no say.
        if (depth < 1)
            return false;
    }
    return false;
}

bool VDockingPaneFrameManager::CanShowMenu(const VDockingPaneFrameInfo *info, long commandId,
                                           VAbstractDockingPaneFrame *frame)
{
    // A command found in the pane list is judged by its entry, and others fall through to the menu
    // permissions. A matching entry that is no tab group, link or pane decides nothing, and the
    // search goes on.
    const PaneInfo *e = info ? info->pPaneInfo : nullptr;
    for (; e && e->nType != PaneInfo::End; ++e) {
        if (e->nCommandID != commandId)
            continue;
        if (e->nType == PaneInfo::TabBegin)
            return CanShowPane(info, e);
        if (e->nType == PaneInfo::Link) {
            const VDockingPaneFrameInfo *linked = e->pLinkFrame;
            // The linked frame must also be in the frame table. For an unknown frame GetFrameID
            // returns the id of the closing entry, which is -1 in a table that ends with -1.
            return linked && CanShowPane(linked, linked->pPaneInfo) && GetFrameID(linked) != -1;
        }
        if (e->IsPane()) {
            // The hidden flags live in the frame, so a pane command is refused as long as no frame
            // is passed in or built.
            VAbstractDockingPaneFrame *f = frame ? frame : GetFrame(info);
            return f && !f->IsPaneHide(e);
        }
    }
    return OnCanShowMenu(info, commandId);
}

// Marks the panes the user may not see as hidden in the frame. Flags are only set here, not
// cleared, so a pane hidden earlier stays hidden even if it is now offered.
void VDockingPaneFrameManager::InitShowFrame(VAbstractDockingPaneFrame *frame)
{
    if (!frame || !GetRootFrameManager()->m_frameTable)
        return;
    VDockingPaneFrameInfo *info = frame->GetFrameInfo();
    if (!info || !info->pPaneInfo)
        return;
    for (const PaneInfo *e = info->pPaneInfo; e->nType != PaneInfo::End; ++e) {
        if (!e->IsPane())
            continue;
        // The help frame's entry opens a block whose views are never tested
        // as panes, so a walk over it offers nothing: it is judged by its own
        // permission list instead, else the help pane could never be shown.
        const bool offered = e->nType == PaneInfo::HelpBegin ? OnCanShowPane(info, e) : CanShowPane(info, e);
        if (!offered)
            frame->SetPaneHide(e, true);
    }
}

// Frame table -------------------------------------------------------------

const VDockingPaneFrameManagerInfo *VDockingPaneFrameManager::FindEntry(long id) const
{
    const VDockingPaneFrameManagerInfo *e = GetRootFrameManager()->m_frameTable;
    // The first negative id ends the table, so a negative id given by the caller is not found.
    for (; e && e->nID >= 0; ++e) {
        if (e->nID == id)
            return e;
    }
    return nullptr;
}

VDockingPaneFrameInfo *VDockingPaneFrameManager::GetFrameInfo(long id) const
{
    const VDockingPaneFrameManagerInfo *e = FindEntry(id);
    return e ? e->pFrameInfo : nullptr;
}

// An unknown or null description gives the negative id of the closing entry, or -1 without a
// table. The overloads that take a description can pass this on, since FindEntry finds nothing for
// it.
long VDockingPaneFrameManager::GetFrameID(const VDockingPaneFrameInfo *info) const
{
    const VDockingPaneFrameManagerInfo *e = GetRootFrameManager()->m_frameTable;
    if (!e)
        return -1;
    for (; e->nID >= 0; ++e) {
        if (info && e->pFrameInfo == info)
            return e->nID;
    }
    return e->nID;
}

QString VDockingPaneFrameManager::GetFrameName(const VDockingPaneFrameInfo *info) const
{
    const VDockingPaneFrameManagerInfo *e = GetRootFrameManager()->m_frameTable;
    for (; info && e && e->nID >= 0; ++e) {
        if (e->pFrameInfo == info)
            return GetFrameName(e);
    }
    return QString();
}

QString VDockingPaneFrameManager::GetFrameName(const VDockingPaneFrameManagerInfo *entry)
{
    if (!entry)
        return QString();
    // The entry's index in its table numbers it in the menu.
    int index = 0;
    // Walks back to the head, so entry must lie inside a real table and not be a copy. For the
    // third entry two entries are stepped over, which gives index 2, and the walk stops at the
    // head because its id is negative.
    const VDockingPaneFrameManagerInfo *head = entry - 1;
    while (head->nID >= 0) {
        --head;
        ++index;
    }
    return VDockingPaneFrameName::GetFrameTableName(head->pResourceLanguage, head->nMenuID, index);
}

QString VDockingPaneFrameManager::GetRootFrameName(long id) const
{
    const VDockingPaneFrameManagerInfo *first = GetRootFrameManager()->m_frameTable;
    if (!first || first->nID < 0)
        return QString();
    // When the table opens with a top-level entry, that entry gives the name for whatever id is
    // asked.
    if (first->nParentID == 0)
        return GetFrameName(first);
    const VDockingPaneFrameManagerInfo *top = first;
    // Keeps the last top-level entry met up to the id. With the (id, parent) pairs (1, 5), (2, 0),
    // (3, 2), (4, 0), id 3 gives the name of entry 2. An id not in the table runs to the end and
    // gives entry 4.
    for (const VDockingPaneFrameManagerInfo *e = first; e->nID >= 0; ++e) {
        if (e->nParentID == 0)
            top = e;
        if (e->nID == id)
            break;
    }
    return GetFrameName(top);
}

QString VDockingPaneFrameManager::OnGetFrameName(const VDockingPaneFrameManagerInfo *entry)
{
    return GetFrameName(entry);
}

// Relies on the children following their parent in the table. With the (id, parent) pairs (1, 0),
// (2, 1), (3, 1), (4, 0), a test of entry 1 covers 2 and 3 and stops at 4, whose parent id 0 is
// not greater than that of entry 1.
bool VDockingPaneFrameManager::CanShowFrame(const VDockingPaneFrameManagerInfo *entry)
{
    if (!entry || entry->nID < 0 || !entry->bShow)
        return false;
    // The entry and its subtree: the run after it with a greater parent id.
    for (const VDockingPaneFrameManagerInfo *e = entry; e->nID >= 0; ++e) {
        if (e != entry && e->nParentID <= entry->nParentID)
            break;
        const VDockingPaneFrameInfo *info = e->pFrameInfo;
        // A group entry without a frame can be shown only through an entry below it. An entry with
        // bShow off is skipped here, but the walk still goes on to the ones after it.
        if (info && e->bShow && CanShowPane(info, info->pPaneInfo))
            return true;
    }
    return false;
}

void VDockingPaneFrameManager::SelectFrame(long id)
{
    // Without a section there is nothing to select in.
    if (!m_section)
        return;
    const VDockingPaneFrameManagerInfo *entry = FindEntry(id);
    // If the wanted entry is unknown or not allowed, the first entry that has a frame and may be
    // shown takes its place.
    if (!entry || !CanShowFrame(entry)) {
        entry = GetRootFrameManager()->m_frameTable;
        for (; entry && entry->nID >= 0; ++entry) {
            if (entry->pFrameInfo && entry->bShow && CanShowFrame(entry))
                break;
        }
    }
    // When nothing qualifies, entry rests on the closing record and its negative id is passed on,
    // so the section is told that no frame is meant.
    m_section->SelectSection(entry ? entry->nID : -1);
}

// With the layout name Main, id 12 and version 3 the key is "Main-12-v3". An id without a pane
// list counts as version 0. The layout name is that of this manager, not of the root.
QString VDockingPaneFrameManager::GetFrameLayoutKey(long id) const
{
    const VDockingPaneFrameInfo *info = GetFrameInfo(id);
    const int version = info && info->pPaneInfo ? info->pPaneInfo->GetLayoutVersion() : 0;
    return QStringLiteral("%1-%2-v%3").arg(m_layoutName).arg(id).arg(version);
}

// Frames --------------------------------------------------------------------

const VDockingPaneFrameManager::FrameMap &VDockingPaneFrameManager::GetMapFrame() const
{
    return GetRootFrameManager()->m_frames;
}

VAbstractDockingPaneFrame *VDockingPaneFrameManager::GetFrame(const VDockingPaneFrameInfo *info) const
{
    return info ? GetMapFrame().value(info) : nullptr;
}

VAbstractDockingPaneFrame *VDockingPaneFrameManager::GetFrame(long id) const
{
    return GetFrame(GetFrameInfo(id));
}

QObject *VDockingPaneFrameManager::GetView(const VDockingPaneFrameInfo *info, const VRuntimeClass *viewClass) const
{
    VAbstractDockingPaneFrame *frame = GetFrame(info);
    return frame ? frame->GetView(viewClass) : nullptr;
}

void VDockingPaneFrameManager::SetTitle(const VDockingPaneFrameInfo *info, const VRuntimeClass *viewClass,
                                        const QString &title)
{
    if (VAbstractDockingPaneFrame *frame = GetFrame(info))
        frame->SetTitle(viewClass, title);
}

// Returns the frame already in the root map, so an id has at most one frame however many managers
// share the root. An entry without a description gives null.
VAbstractDockingPaneFrame *VDockingPaneFrameManager::CreateFrame(long id)
{
    VDockingPaneFrameManager *root = GetRootFrameManager();
    VDockingPaneFrameInfo *info = GetFrameInfo(id);
    if (!root->m_frameTable || !info)
        return nullptr;
    if (VAbstractDockingPaneFrame *frame = root->m_frames.value(info))
        return frame;
    VAbstractDockingPaneManager *paneManager = root->m_paneManager;
    VAbstractDockingPaneFrame *frame = paneManager ? paneManager->NewFrame() : nullptr;
    if (!frame)
        return nullptr;
    // Entered before Create runs, so that a lookup made during the building finds this frame
    // instead of starting a second one.
    root->m_frames.insert(info, frame);
    if (!frame->Create(this, info, id)) {
        // The map entry goes before the frame is deleted, so that no lookup can return a freed
        // frame.
        root->m_frames.remove(info);
        delete frame;
        return nullptr;
    }
    // Remembers who built the frame, because the root map does not tell; Close uses this to take
    // down just its own frames.
    m_createdFrames.insert(frame);
    return frame;
}

void VDockingPaneFrameManager::ShowFrame(long id)
{
    VAbstractDockingPaneFrame *frame = CreateFrame(id);
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    if (paneManager) {
        // A null frame is handed on only when this manager has no table of its own, and the view
        // area then loses its frame.
        if (frame || !m_frameTable) {
            paneManager->SetViewFrame(frame);
        } else {
            // A group entry, or a frame that could not be built: an empty
            // view area. An id of no entry leaves the view as it is.
            for (const VDockingPaneFrameManagerInfo *e = m_frameTable; e->nID >= 0; ++e) {
                if (e->nID == id) {
                    paneManager->SetViewMessage(QString());
                    break;
                }
            }
        }
    }
    // Called even when no frame could be built or no entry has the id.
    OnShowFrame(id);
}

void VDockingPaneFrameManager::ShowFrame(const VDockingPaneFrameInfo *info)
{
    ShowFrame(GetFrameID(info));
}

void VDockingPaneFrameManager::OnShowFrame(long)
{
}

bool VDockingPaneFrameManager::IsViewFrameID(long id) const
{
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    VAbstractDockingPaneFrame *viewFrame = paneManager ? paneManager->GetViewFrame() : nullptr;
    return viewFrame && viewFrame->GetID() == id;
}

VAbstractDockingPane *VDockingPaneFrameManager::FindOpenPane(long id) const
{
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    VAbstractDockingPane *pane = paneManager ? paneManager->FindPane(id) : nullptr;
    // A pane that exists but is closed counts as not found, unlike in ShowFramePane, which opens
    // it again.
    return pane && !pane->IsClosed() ? pane : nullptr;
}

VAbstractDockingPane *VDockingPaneFrameManager::ShowFramePane(long id, const VDockingPaneRect &rect, int direction,
                                                              long neighbourId)
{
    VAbstractDockingPaneFrame *frame = CreateFrame(id);
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    if (!frame || !paneManager)
        return nullptr;
    // A frame is never in the view area and in a pane at once.
    if (paneManager->GetViewFrame() == frame)
        return nullptr;
    // An existing pane is only shown again: the rectangle, direction and neighbour apply just to a
    // newly created one.
    if (VAbstractDockingPane *pane = paneManager->FindPane(id)) {
        paneManager->ShowPane(pane);
        return pane;
    }
    // A neighbour id of 0 means that no neighbour is wanted.
    VAbstractDockingPane *neighbour = neighbourId != 0 ? paneManager->FindPane(neighbourId) : nullptr;
    VAbstractDockingPane *pane = paneManager->CreatePane(id, rect, direction, neighbour);
    if (!pane)
        return nullptr;
    pane->SetTitle(frame->GetTitle());
    pane->SetIconID(id);
    paneManager->DockPane(pane, direction);
    return pane;
}

VAbstractDockingPane *VDockingPaneFrameManager::ShowFramePane(long id, long neighbourId)
{
    return ShowFramePane(id, DefaultFramePaneRect, DefaultFramePaneDirection, neighbourId);
}

VAbstractDockingPane *VDockingPaneFrameManager::ShowFramePane(const VDockingPaneFrameInfo *info,
                                                              const VDockingPaneFrameInfo *neighbour)
{
    return ShowFramePane(GetFrameID(info), neighbour ? GetFrameID(neighbour) : 0);
}

// A frame in the view area counts as visible, and CloseFramePane leaves it alone, so toggling it
// there changes nothing.
void VDockingPaneFrameManager::ToggleFramePane(long id, long neighbourId)
{
    if (IsFrameVisible(id))
        CloseFramePane(id);
    else
        ShowFramePane(id, neighbourId);
}

void VDockingPaneFrameManager::ToggleFramePane(const VDockingPaneFrameInfo *info,
                                               const VDockingPaneFrameInfo *neighbour)
{
    ToggleFramePane(GetFrameID(info), neighbour ? GetFrameID(neighbour) : 0);
}

// The frame shown in the view area is not closed by this call.
void VDockingPaneFrameManager::CloseFramePane(long id)
{
    if (IsViewFrameID(id))
        return;
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    if (VAbstractDockingPane *pane = paneManager ? paneManager->FindPane(id) : nullptr)
        paneManager->ClosePane(pane);
}

void VDockingPaneFrameManager::CloseFramePane(const VDockingPaneFrameInfo *info)
{
    CloseFramePane(GetFrameID(info));
}

int VDockingPaneFrameManager::IsFrameVisible(long id) const
{
    return (IsViewFrameID(id) || FindOpenPane(id)) ? 1 : 0;
}

int VDockingPaneFrameManager::IsFrameVisible(const VDockingPaneFrameInfo *info) const
{
    return IsFrameVisible(GetFrameID(info));
}

void VDockingPaneFrameManager::ToggleAutoHide(long id)
{
    // A pane can be found only through a pane manager, so the one used below cannot be null.
    if (VAbstractDockingPane *pane = FindOpenPane(id))
        GetPaneManager()->ToggleAutoHide(pane);
}

void VDockingPaneFrameManager::ToggleAutoHide(const VDockingPaneFrameInfo *info)
{
    ToggleAutoHide(GetFrameID(info));
}

void VDockingPaneFrameManager::ToggleDocking(long id)
{
    if (VAbstractDockingPane *pane = FindOpenPane(id))
        GetPaneManager()->ToggleDocking(pane);
}

void VDockingPaneFrameManager::ToggleDocking(const VDockingPaneFrameInfo *info)
{
    ToggleDocking(GetFrameID(info));
}

void VDockingPaneFrameManager::DestroyFrames(FrameMap frames)
{
    // Each frame leaves the root map through OnDestroyFrame, so the walk
    // goes over a copy.
    FrameMap &rootFrames = GetRootFrameManager()->m_frames;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        // The frame may no longer exist after this call. The check below therefore compares the
        // pointer without following it, and a different frame entered under the same key stays in
        // the map.
        it.value()->DestroyWindow();
        // Make sure no freed frame stays behind in the root map, whatever
        // the window layer did.
        if (rootFrames.value(it.key()) == it.value())
            rootFrames.remove(it.key());
    }
}

void VDockingPaneFrameManager::DestroyFrame(long id)
{
    VDockingPaneFrameInfo *info = GetFrameInfo(id);
    // An id without a built frame has nothing to destroy.
    if (VAbstractDockingPaneFrame *frame = GetFrame(info))
        DestroyFrames(FrameMap{{info, frame}});
}

// Empties the root map completely, including frames that other managers in the chain created. The
// argument has no effect.
void VDockingPaneFrameManager::InitShowFrame(int)
{
    DestroyFrames(GetMapFrame());
}

void VDockingPaneFrameManager::SetFrameData(const VDockingPaneFrameInfo *info, void *data)
{
    if (!info)
        return;
    FrameDataMap &map = GetRootFrameManager()->m_frameData;
    // The first non-null pointer stored for a frame stays; later calls do not replace it. A stored
    // null counts as nothing and can still be replaced.
    if (!map.value(info))
        map.insert(info, data);
}

void VDockingPaneFrameManager::SetFrameData(long id, void *data)
{
    SetFrameData(GetFrameInfo(id), data);
}

void *VDockingPaneFrameManager::GetFrameData(const VDockingPaneFrameInfo *info) const
{
    return info ? GetRootFrameManager()->m_frameData.value(info) : nullptr;
}

void *VDockingPaneFrameManager::GetFrameData(long id) const
{
    return GetFrameData(GetFrameInfo(id));
}

// Notifications -------------------------------------------------------------

void VDockingPaneFrameManager::OnDestroyFrame(VAbstractDockingPaneFrame *frame)
{
    // The frame is forgotten in three places: the set of created frames, the root map and the view
    // area.
    m_createdFrames.remove(frame);
    FrameMap &frames = GetRootFrameManager()->m_frames;
    // Searched by pointer, because the map is keyed by description. The walk stops right after
    // erasing, as the iterator is no longer valid then.
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        if (it.value() == frame) {
            frames.erase(it);
            break;
        }
    }
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    if (paneManager && paneManager->GetViewWindow() == frame)
        paneManager->SetViewWindow(nullptr);
}

// Returns 1 when the notification was dealt with and 0 when it was not, except that a closed pane
// gives 0 even after its work is done.
long VDockingPaneFrameManager::OnDockingPaneNotify(unsigned code, VDockingPaneNotify &data)
{
    VAbstractDockingPaneManager *paneManager = GetPaneManager();
    if (!paneManager)
        return 0;
    // Handled before the test for a missing pane, since activation without a pane is meaningful:
    // it clears the active frame. Other actions from 0 to LastMovingAction are cancelled while the
    // lock setting is on.
    if (code == VDockingPaneNotify::Action) {
        if (data.action == VDockingPaneNotify::Activated)
            paneManager->SetActiveFrame(data.pane ? GetFrame(data.pane->GetID()) : nullptr);
        else if (data.action >= 0 && data.action <= VDockingPaneNotify::LastMovingAction)
            data.cancel = s_splitterGetLock();
        return 1;
    }
    // A right click that hits no pane still counts as handled.
    if (!data.pane)
        return code == VDockingPaneNotify::RightClick ? 1 : 0;
    switch (code) {
    case VDockingPaneNotify::WindowAsked: {
        VAbstractDockingPane *pane = data.pane;
        // A pane that already has its window keeps it, and no frame is built.
        if (pane->HasValidWindow())
            return 0;
        VAbstractDockingPaneFrame *frame = CreateFrame(pane->GetID());
        if (!frame)
            return 0;
        // Noted before the view window is cleared, as the answer would be lost afterwards. A frame
        // that moves over from the view area was already on show, so it gets no OnDockingShow.
        const bool wasInView = paneManager->GetViewWindow() == frame;
        if (wasInView)
            paneManager->SetViewWindow(nullptr);
        pane->AttachFrame(frame);
        pane->SetTitle(frame->GetTitle());
        pane->SetIconID(pane->GetID());
        if (!wasInView)
            frame->OnDockingShow();
        return 1;
    }
    case VDockingPaneNotify::PaneClosed: {
        VAbstractDockingPaneFrame *frame = GetFrame(data.pane->GetID());
        if (!frame)
            return 0;
        // The active frame is cleared first, so that it does not point to a frame that may be
        // destroyed below.
        if (paneManager->GetActiveDockingPaneFrame() == frame)
            paneManager->SetActiveFrame(nullptr);
        data.pane->DetachFrame();
        // Taking a frame into a pane clears the view window only. If the frame is still the view
        // frame, its window returns there; otherwise it is hidden and, with the destroy setting
        // on, destroyed.
        if (paneManager->GetViewFrame() == frame) {
            paneManager->SetViewWindow(frame);
        } else {
            frame->OnDockingHide();
            if (s_splitterGetDestroy())
                DestroyFrame(frame->GetID());
        }
        return 0;
    }
    case VDockingPaneNotify::RightClick: {
        VAbstractDockingPane *pane = data.pane;
        // For a pane with a selected pane in it, the click is meant for the selected one.
        if (VAbstractDockingPane *selected = pane->GetSelectedPane())
            pane = selected;
        if (!pane->IsPlainPane())
            return 1;
        if (VAbstractDockingPaneFrame *frame = GetFrame(pane->GetID())) {
            // The frame's own receiver is asked first, and only an answer of 0 brings up the
            // default context menu.
            if (frame->SendPaneNotify(VDockingPaneNotify::RightClick, pane) == 0)
                frame->ContextMenuAtCursor();
        }
        return 1;
    }
    default:
        return 0;
    }
}

void VDockingPaneFrameManager::DetachPaneManager()
{
    if (m_paneManager)
        m_paneManager->SetViewFrame(nullptr);
    // Done while the pane manager is still set, because OnDestroyFrame needs it to clear the view
    // window. In a chain this takes down all frames of the root.
    DestroyFrames(GetMapFrame());
    m_paneManager = nullptr;
}

void VDockingPaneFrameManager::Close()
{
    // The view area lets go of its frame before any frame is destroyed.
    if (m_paneManager) {
        m_paneManager->SetViewFrame(nullptr);
        m_paneManager->DetachFrameManager(this);
    }
    // Frames this manager built in its root's map would call it back after
    // it is gone: they go with it.
    FrameMap built;
    const FrameMap &rootFrames = GetMapFrame();
    // Collects from the map rather than from the set alone, because the map also supplies the
    // description that DestroyFrames needs as key.
    for (auto it = rootFrames.cbegin(); it != rootFrames.cend(); ++it) {
        if (m_createdFrames.contains(it.value()))
            built.insert(it.key(), it.value());
    }
    // Has to run before m_superManager is cleared, since the root map is reached through that
    // link.
    DestroyFrames(built);
    m_createdFrames.clear();
    m_paneManager = nullptr;
    m_section = nullptr;
    m_document = nullptr;
    m_superManager = nullptr;
    // With the link cleared this manager is its own root, so the frames left in its own map,
    // whoever created them, are destroyed and removed there.
    DestroyFrames(m_frames);
    m_frames.clear();
}
