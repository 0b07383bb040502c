/*
 * Builds the windows of one frame by walking the entry list of its description, then keeps them,
 * their panes and their commands in step while the frame lives. Build makes the nested frames and
 * pane windows and files a record per entry, CreateDefaultPanes lays panes out from the same list,
 * and the pane notifications join the two by attaching a recorded window when its pane asks for
 * it. The record's bShown flag carries the rights, so layout, toggling and command state consult
 * it. The main view is told of creation, showing, layout, locking and destruction by messages sent
 * from here.
 */
#include "VDockingPaneFrameModel.h"
#include "VAbstractDockingPane.h"
#include "VAbstractDockingPaneManager.h"
#include "VArchiviStartup.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include "VCommandKeyState.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneFrameName.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneFrameResources_p.h"
#include "VDockingPaneNotify.h"
#include "VDockingPanePanes.h"
#include "VPrompt.h"

#include <QList>

namespace {

using P = VDockingPaneFramePaneInfo;

// Options of a pane without a command of its own: it cannot be closed,
// hidden or floated.
constexpr int kFixedPaneOptions = 7;

// The central view has a window and a record but no docking pane, so the code that creates, closes
// or toggles panes tests for it first.
bool isCentral(const P *entry)
{
    return entry->nPaneID == P::CentralViewPaneID;
}

// A walk over a block that starts at entry: calls f for every entry up to
// the matching end (the end entry included), with the depth after it.
template<typename F>
void walkBlock(const P *entry, F f)
{
    // The depth is tested after f has run, which is why the closing entry is still visited. For a
    // tab group with one pane the depth goes 1, 1, 0 and f runs three times; started on a plain
    // pane it stays 0 and f runs once.
    int depth = 0;
    for (const P *e = entry; e->nType != P::End; ++e) {
        if (e->nType == P::Head || e->nType == P::FrameBegin || e->nType == P::TabBegin || e->nType == P::HelpBegin)
            ++depth;
        else if (e->nType == P::FrameEnd || e->nType == P::TabEnd || e->nType == P::HelpEnd)
            --depth;
        if (!f(e) || depth < 1)
            return;
    }
}

} // namespace

VDockingPaneFrameModel::VDockingPaneFrameModel() = default;
VDockingPaneFrameModel::~VDockingPaneFrameModel() = default;

// Creation -------------------------------------------------------------------

bool VDockingPaneFrameModel::Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id)
{
    m_manager = manager;
    m_frameInfo = info;
    m_id = id;
    // Without a description there is no entry list to walk, so creation stops before a window is
    // made, though manager and id are already stored.
    if (!info)
        return false;
    SetDescription(*info, this);
    return CreateWindow();
}

// Drops the bookkeeping of a half-done Build, so that lookups find no entry and the loops over
// m_frames do nothing. The result is false so that Build can return it directly.
bool VDockingPaneFrameModel::FailBuild()
{
    m_records.clear();
    m_order.clear();
    m_classes.clear();
    m_frames.clear();
    m_mainView = nullptr;
    return false;
}

// One walk over the entry list creates the windows; what needs the complete set follows in order:
// active views, main view, rights, command bars, pane managers, messages and default panes. A
// window that cannot be created ends the build through FailBuild.
bool VDockingPaneFrameModel::Build()
{
    P *head = GetFirstEntry();
    if (!head)
        return false;
    LoadTitle();
    m_records.clear();
    m_order.clear();
    m_classes.clear();
    m_mainView = nullptr;
    // This frame comes first and nested frames follow in list order, so loops over m_frames treat
    // it like the others.
    m_frames = {this};
    // The last element is the innermost open frame, which becomes the parent of the next window
    // and the holder in its record.
    QList<VDockingPaneFrameBaseModel *> frameStack{this};
    // A stack of name sources: nested frames and tab groups push one and pop it at their end
    // entry. Help blocks push none, so HelpEnd pops only the frame stack.
    std::vector<VDockingPaneFrameName> names;
    names.emplace_back(&GetDescription());
    // True until the current frame has its first pane window. That window is created under the
    // central view id whatever id its entry holds.
    bool firstView = true;
    // Name of the entry recorded last; a help frame has no name of its own and takes this one.
    QString lastName;
    const VDockingPaneFrameInfo &desc = GetDescription();

    for (P *e = head; e->nType != P::End; ++e) {
        switch (e->nType) {
        case P::Head:
        case P::Link:
            break;
        case P::FrameBegin: {
            names.emplace_back();
            names.back().Load(&desc, e);
            // The nested description starts at this entry, so the nested frame's first entry is e.
            // CreateDefaultPanes and GetControlCaption depend on that.
            const VDockingPaneFrameInfo nestedDesc{desc.pResourceLanguage, e, desc.pComponentMenu};
            VDockingPaneFrameBaseModel *nested = CreateNestedFrame(e, nestedDesc, frameStack.last(), false);
            if (!nested)
                return FailBuild();
            lastName = names.back().GetName(0u);
            // Filed before the nested frame is pushed, so the holder is the enclosing frame; after
            // the push the frame would be recorded as holding itself.
            m_records.insert(e, {WindowOf(nested), frameStack.last(), e, true, lastName});
            m_order.append(e);
            if (e->pClass)
                m_classes.insert(e->pClass, e);
            frameStack.append(nested);
            m_frames.append(nested);
            firstView = true;
            break;
        }
        case P::FrameEnd:
            frameStack.removeLast();
            names.pop_back();
            break;
        case P::TabEnd:
            names.pop_back();
            break;
        case P::TabBegin:
            names.emplace_back();
            names.back().Load(&desc, e);
            break;
        case P::HelpBegin: {
            // Command and bitmap are written into the entry itself, before the help frame is
            // created from a description that points to it.
            e->nCommandID = HelpToolBar;
            e->rcPane.top = HelpIconBitmap;
            const VDockingPaneFrameInfo helpDesc{&VArchiviStartup::s_RESOURCE, e, desc.pComponentMenu};
            VDockingPaneFrameBaseModel *help = CreateNestedFrame(e, helpDesc, frameStack.last(), true);
            if (!help)
                return FailBuild();
            m_records.insert(e, {WindowOf(help), frameStack.last(), e, true, lastName});
            m_order.append(e);
            frameStack.append(help);
            m_frames.append(help);
            firstView = true;
            break;
        }
        case P::HelpEnd:
            frameStack.removeLast();
            break;
        default: {
            // An entry without a class gets neither window nor record, so later lookups through
            // Record answer null for it.
            if (!e->IsPane() || !e->pClass)
                break;
            // Only the window gets the central id here; the entry keeps its own nPaneID, which is
            // what the pane lookups use.
            QObject *window = CreatePaneWindow(e, frameStack.last(), firstView ? P::CentralViewPaneID : e->nPaneID);
            if (!window)
                return FailBuild();
            // Runs before the record is filed, so a lookup by class or pane id made during the
            // update does not find this window yet.
            InitialUpdate(window);
            // If several entries carry the flag, the last one in the list wins.
            if (e->bMainView)
                m_mainView = window;
            lastName = names.back().GetName(e);
            m_records.insert(e, {window, frameStack.last(), e, true, lastName});
            m_order.append(e);
            // A class used by two entries leads to the later one, because the second insert
            // replaces the first.
            m_classes.insert(e->pClass, e);
            firstView = false;
            break;
        }
        }
    }

    // Each frame's active view: the window of the entry after its first entry.
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames)) {
        // A frame opens with its head or begin entry, so the entry after it is the first one
        // inside. If that has a class, its window must be a view or the whole build fails; if it
        // has none, the frame is left without an active view.
        const P *next = frame->GetFirstEntry() + 1;
        QObject *view = nullptr;
        if (next->nType != P::End && next->pClass) {
            const PaneWndInfo *r = Record(next);
            if (!r || !IsViewWindow(r->pWnd))
                return FailBuild();
            view = r->pWnd;
        }
        frame->SetActiveView(view);
    }
    // With no flagged main view, the central view directly after the head takes the part; a
    // central view further down the list does not count.
    const P *afterHead = head + 1;
    if (!m_mainView && afterHead->nType != P::End && isCentral(afterHead) && afterHead->pClass) {
        const PaneWndInfo *r = Record(afterHead);
        if (!r || !r->pWnd)
            return FailBuild();
        m_mainView = r->pWnd;
    }

    // The rights must be in the records before CreateDefaultPanes runs, since it closes the panes
    // whose bShown is false.
    if (m_manager)
        m_manager->InitShowFrame(this);
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
        CreateCommandBars(frame);
    // A list that ends right after its head gets no pane managers or default panes, hence the null
    // checks on GetPanes elsewhere.
    const bool hasPanes = afterHead->nType != P::End;
    if (hasPanes) {
        for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
            CreatePaneManager(frame);
    }

    // Sent when command bars and pane managers exist but the default panes do not, so the main
    // view cannot find panes yet.
    SendMainViewMessage(VArchiviStartup::s_msgCreate, 0, this);
    if (m_mainView) {
        // The main view may sit in a nested frame; its toolbar has to go to the command bars of
        // the frame that holds it, with this frame as fallback.
        const PaneWndInfo *main = nullptr;
        for (const P *e : std::as_const(m_order)) {
            if (m_records.value(e).pWnd == m_mainView)
                main = Record(e);
        }
        VDockingPaneFrameBaseModel *holder = main ? main->pFrame : this;
        VDockingPaneFrameMessageTarget::Send(m_mainView, VArchiviStartup::s_msgLoadToolbar, 0, GetCommandBars(holder));
    }
    // Nested frames load a toolbar for their own central view. The main view is skipped because it
    // has just had this message.
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames)) {
        if (frame == this)
            continue;
        const P *next = frame->GetFirstEntry() + 1;
        const PaneWndInfo *r = next->nType != P::End && isCentral(next) ? Record(next) : nullptr;
        if (r && r->pWnd && r->pWnd != m_mainView)
            VDockingPaneFrameMessageTarget::Send(r->pWnd, VArchiviStartup::s_msgLoadToolbar, 0, GetCommandBars(frame));
    }

    if (hasPanes) {
        for (const P *e : std::as_const(m_order)) {
            const PaneWndInfo &r = m_records[e];
            if (!e->IsPane() || isCentral(e) || !r.pFrame->GetPanes())
                continue;
            // A pane without a command borrows the head's icon: with command 0 in the entry and
            // 120 in the head, icon 120 is set.
            r.pFrame->GetPanes()->SetPaneIcon(e->nPaneID, e->nCommandID ? e->nCommandID : head->nCommandID);
        }
        CreateDefaultPanes();
    }
    return true;
}

VAbstractDockingPane *VDockingPaneFrameModel::CreateEntryPane(VDockingPanePanes *panes, const P *entry)
{
    // Id 0 means no neighbour. A neighbour that has not been created yet is not found either, so
    // it has to come earlier in the entry list.
    VAbstractDockingPane *neighbour = entry->nNeighbourID ? panes->FindPane(entry->nNeighbourID) : nullptr;
    VAbstractDockingPane *pane = panes->CreatePane(entry->nPaneID, entry->rcPane, entry->nDirection, neighbour);
    if (pane)
        pane->SetTitle(GetName(entry));
    return pane;
}

// Works in two passes: the first creates the panes in list order, the second closes those that
// should start hidden. Closing waits so that neighbours and tab groups can refer to such panes
// while the layout is built. RestoreLayout uses this too.
void VDockingPaneFrameModel::CreateDefaultPanes()
{
    // State per open frame: groupOpen means a tab group has begun and still waits for its first
    // pane; groupPane is that first pane, which the following ones join.
    struct Level {
        VDockingPaneFrameBaseModel *frame;
        VAbstractDockingPane *groupPane;
        bool groupOpen;
    };
    VDockingPanePanes *ownPanes = GetPanes();
    // Updates stay locked on the own panes for both passes and on a nested frame's panes from its
    // begin to its end entry; each lock needs its unlock.
    if (ownPanes)
        ownPanes->LockUpdates();
    QList<Level> stack{{this, nullptr, false}};
    for (const P *e = GetFirstEntry(); e && e->nType != P::End; ++e) {
        Level &top = stack.last();
        switch (e->nType) {
        case P::FrameEnd:
            if (top.frame->GetPanes())
                top.frame->GetPanes()->UnlockUpdates();
            // The bottom level is never removed, so stack.last() always has an element to return.
            if (stack.size() > 1)
                stack.removeLast();
            continue;
        case P::TabBegin:
            top.groupOpen = true;
            continue;
        // Brings the group's first pane to the front, then clears the level so that panes after
        // the group stand alone.
        case P::TabEnd:
            if (top.groupPane && top.frame->GetPanes())
                top.frame->GetPanes()->SelectPane(top.groupPane);
            top.groupPane = nullptr;
            top.groupOpen = false;
            continue;
        case P::Link:
            continue;
        // Optional panes exist only where the manager allows the docking lock; without a manager
        // they are not created.
        case P::OptionalPane:
            if (!m_manager || !m_manager->GetCanDockingLock())
                continue;
            break;
        default:
            break;
        }
        VDockingPanePanes *panes = top.frame->GetPanes();
        if (e->IsPane() && !isCentral(e) && panes) {
            VAbstractDockingPane *pane = CreateEntryPane(panes, e);
            // For a group with panes A, B and C, A is stored as groupPane, B and C are attached to
            // it, and TabEnd selects A. If A cannot be created, groupPane stays null and B and C
            // are left unattached.
            if (top.groupOpen) {
                top.groupPane = pane;
                top.groupOpen = false;
            } else if (top.groupPane && pane) {
                panes->AttachPane(pane, top.groupPane);
            }
        }
        // The new level is pushed after the block above, so a pane for the nested frame itself
        // lands in the outer frame and only the entries that follow go into the nested one.
        if (e->nType == P::FrameBegin) {
            const PaneWndInfo *r = Record(e);
            VDockingPaneFrameBaseModel *nested = nullptr;
            for (VDockingPaneFrameBaseModel *f : std::as_const(m_frames)) {
                if (f->GetFirstEntry() == e)
                    nested = f;
            }
            stack.append({nested ? nested : top.frame, nullptr, false});
            if (r && nested && nested->GetPanes())
                nested->GetPanes()->LockUpdates();
        }
    }
    // A pane stays open only if its entry starts visible and the rights show it; either one
    // missing closes it.
    for (const P *e = GetFirstEntry(); e && e->nType != P::End; ++e) {
        const PaneWndInfo *r = Record(e);
        if (!r || !e->IsPane() || isCentral(e) || (e->bVisible && r->bShown))
            continue;
        if (VAbstractDockingPane *pane = FindPane(e))
            r->pFrame->GetPanes()->ClosePane(pane);
    }
    if (ownPanes)
        ownPanes->UnlockUpdates();
}

void VDockingPaneFrameModel::CheckLayout()
{
    // A loaded layout may reopen a pane that the rights refuse, so the records have the last word.
    for (const P *e : std::as_const(m_order)) {
        if (!m_records.value(e).bShown)
            ClosePane(e);
    }
}

// Records --------------------------------------------------------------------

VDockingPaneFrameModel::PaneWndInfo *VDockingPaneFrameModel::Record(const P *entry)
{
    // Null is a valid argument and finds nothing, which lets callers pass the result of
    // GetPaneInfo or EntryOf unchecked. The pointer refers into m_records, so don't keep it across
    // a change to that map.
    auto it = m_records.find(entry);
    return it == m_records.end() ? nullptr : &it.value();
}

const VDockingPaneFrameModel::PaneWndInfo *VDockingPaneFrameModel::Record(const P *entry) const
{
    auto it = m_records.constFind(entry);
    return it == m_records.constEnd() ? nullptr : &it.value();
}

// Searches the whole list, nested blocks included, and returns the first match. When two frames
// use the same pane id, the earlier entry hides the later one.
const P *VDockingPaneFrameModel::GetPaneInfo(unsigned paneId) const
{
    for (const P *e = GetFirstEntry(); e && e->nType != P::End; ++e) {
        if (e->IsPane() && unsigned(e->nPaneID) == paneId)
            return e;
    }
    return nullptr;
}

const P *VDockingPaneFrameModel::EntryOf(const VRuntimeClass *viewClass) const
{
    return viewClass ? m_classes.value(viewClass) : nullptr;
}

bool VDockingPaneFrameModel::GetPaneWndInfo(const P *entry, PaneWndInfo &info) const
{
    const PaneWndInfo *r = Record(entry);
    if (!r)
        return false;
    info = *r;
    return true;
}

bool VDockingPaneFrameModel::GetPaneWndInfo(const VRuntimeClass *viewClass, PaneWndInfo &info) const
{
    return GetPaneWndInfo(EntryOf(viewClass), info);
}

// Answers 1 for a class this frame does not have, and 0 both for a known class and for null.
int VDockingPaneFrameModel::TestPaneWndInfo(const VRuntimeClass *viewClass) const
{
    return viewClass && !EntryOf(viewClass) ? 1 : 0;
}

QObject *VDockingPaneFrameModel::GetCentralView() const
{
    // Only the entry directly after the head qualifies, so the central view of a nested frame is
    // never returned.
    const P *afterHead = GetFirstEntry() ? GetFirstEntry() + 1 : nullptr;
    if (!afterHead || afterHead->nType == P::End || !isCentral(afterHead))
        return nullptr;
    const PaneWndInfo *r = Record(afterHead);
    return r ? r->pWnd : nullptr;
}

QObject *VDockingPaneFrameModel::GetViewByPaneID(unsigned paneId) const
{
    const PaneWndInfo *r = Record(GetPaneInfo(paneId));
    return r ? r->pWnd : nullptr;
}

QObject *VDockingPaneFrameModel::GetView(const VRuntimeClass *viewClass) const
{
    const PaneWndInfo *r = Record(EntryOf(viewClass));
    return r ? r->pWnd : nullptr;
}

// Gives the windows in list order, with nested and help frames among them since they are recorded
// too.
QList<QObject *> VDockingPaneFrameModel::GetViews() const
{
    QList<QObject *> views;
    for (const P *e : m_order)
        views << m_records.value(e).pWnd;
    return views;
}

QString VDockingPaneFrameModel::GetName(const P *entry) const
{
    const PaneWndInfo *r = Record(entry);
    return r ? r->strName : QString();
}

unsigned VDockingPaneFrameModel::GetPaneID(const VRuntimeClass *viewClass) const
{
    const P *e = EntryOf(viewClass);
    return e ? unsigned(e->nPaneID) : 0;
}

// Looks in the panes of the frame that holds the entry, because each frame has its own. A non-null
// result proves that record, holder and panes exist, which ClosePane, ShowPane and FloatPane rely
// on.
VAbstractDockingPane *VDockingPaneFrameModel::FindPane(const P *entry) const
{
    const PaneWndInfo *r = Record(entry);
    VDockingPanePanes *panes = r && r->pFrame ? r->pFrame->GetPanes() : nullptr;
    return panes ? panes->FindPane(entry->nPaneID) : nullptr;
}

// A pane that was never created counts as closed, so a toggle will try to open it.
int VDockingPaneFrameModel::IsPaneClosed(const P *entry) const
{
    VAbstractDockingPane *pane = FindPane(entry);
    return !pane || pane->IsClosed() ? 1 : 0;
}

void VDockingPaneFrameModel::ClosePane(const P *entry)
{
    if (VAbstractDockingPane *pane = FindPane(entry))
        Record(entry)->pFrame->GetPanes()->ClosePane(pane);
}

void VDockingPaneFrameModel::ShowPane(const P *entry)
{
    if (VAbstractDockingPane *pane = FindPane(entry))
        Record(entry)->pFrame->GetPanes()->ShowPane(pane);
}

// Shows the pane, then floats it as a square centred by equal margins: if the screen were 1000
// wide and FloatSize 400, left would be 300 and right 700.
void VDockingPaneFrameModel::FloatPane(const P *entry)
{
    VAbstractDockingPane *pane = FindPane(entry);
    if (!pane)
        return;
    VDockingPanePanes *panes = Record(entry)->pFrame->GetPanes();
    panes->ShowPane(pane);
    const VDockingPaneRect screen = panes->GetScreenRect();
    const qint32 left = (screen.Width() - FloatSize) / 2;
    const qint32 top = (screen.Height() - FloatSize) / 2;
    panes->FloatPane(pane, {left, top, left + FloatSize, top + FloatSize});
}

// Tells whether the rights hide the entry, not whether its pane is closed; an entry without a
// record is not hidden.
bool VDockingPaneFrameModel::IsPaneHide(const P *entry) const
{
    const PaneWndInfo *r = Record(entry);
    return r && !r->bShown;
}

// Hiding closes the pane at once, whereas lifting the hide only allows it again and leaves it
// closed until something opens it.
void VDockingPaneFrameModel::SetPaneHide(const P *entry, bool hide)
{
    PaneWndInfo *r = Record(entry);
    if (!r)
        return;
    r->bShown = !hide;
    if (hide)
        ClosePane(entry);
}

void VDockingPaneFrameModel::SetTitle(const VRuntimeClass *viewClass, const QString &title)
{
    const P *e = EntryOf(viewClass);
    PaneWndInfo *r = Record(e);
    if (!r)
        return;
    // The record must change too, because CreateEntryPane takes the title from it when a pane is
    // built again.
    r->strName = title;
    if (VAbstractDockingPane *pane = FindPane(e))
        pane->SetTitle(title);
}

void VDockingPaneFrameModel::SetFrameTitle(const QString &title)
{
    VDockingPaneFrameBaseModel::SetTitle(title);
    // When the frame is itself docked as a pane, that pane is found under the frame's id and has
    // to follow the title.
    if (VAbstractDockingPaneManager *root = GetParentPaneManager()) {
        if (VAbstractDockingPane *pane = root->FindPane(m_id))
            pane->SetTitle(GetTitle());
    }
}

// The frame ------------------------------------------------------------------

VAbstractDockingPaneManager *VDockingPaneFrameModel::GetParentPaneManager() const
{
    return m_manager ? m_manager->GetPaneManager() : nullptr;
}

QString VDockingPaneFrameModel::GetRootFrameName() const
{
    return m_manager ? m_manager->GetRootFrameName(m_id) : QString();
}

// Falls back to the central view when no main view is set, as after a list with no flagged view or
// once OnDestroy has cleared it.
QObject *VDockingPaneFrameModel::GetMainViewMessage() const
{
    return m_mainView ? m_mainView : GetCentralView();
}

long VDockingPaneFrameModel::SendMainViewMessage(unsigned message, long wParam, void *lParam)
{
    QObject *view = GetMainViewMessage();
    return view ? VDockingPaneFrameMessageTarget::Send(view, message, wParam, lParam) : 0;
}

// The notification code travels as wParam and the pane as lParam; a non-zero answer means the main
// view has dealt with it, where the caller asks.
long VDockingPaneFrameModel::SendPaneNotify(unsigned code, VAbstractDockingPane *pane)
{
    return SendMainViewMessage(VArchiviStartup::s_msgPaneNotify, long(code), pane);
}

VDockingPaneFrameBaseModel *VDockingPaneFrameModel::GetActiveFrame() const
{
    return m_activeSubFrame ? m_activeSubFrame : const_cast<VDockingPaneFrameModel *>(this);
}

int VDockingPaneFrameModel::LayoutVersion() const
{
    return GetFirstEntry() ? GetFirstEntry()->GetLayoutVersion() : 0;
}

// A frame is either the view frame of the root pane manager or a pane in it, and the lock works
// differently in the two cases.
bool VDockingPaneFrameModel::IsInViewArea() const
{
    VAbstractDockingPaneManager *root = GetParentPaneManager();
    return root && root->GetViewFrame() == this;
}

// In the view area this is the stored flag; elsewhere the lock counts as on while the frame's own
// pane is open.
int VDockingPaneFrameModel::IsDockingLock() const
{
    if (IsInViewArea())
        return m_dockingLock;
    VAbstractDockingPaneManager *root = GetParentPaneManager();
    VAbstractDockingPane *pane = root ? root->FindPane(m_id) : nullptr;
    return pane && !pane->IsClosed() ? 1 : 0;
}

// Layouts ---------------------------------------------------------------------

void VDockingPaneFrameModel::SaveLayout(int hide)
{
    // Nested frames are stored under the version of this frame's head, and LoadLayout asks with
    // the same one.
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
        frame->SaveLayout(hide, LayoutVersion());
}

void VDockingPaneFrameModel::LoadLayout()
{
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
        frame->LoadLayout(LayoutVersion());
    // Must follow the loading, which can reopen refused panes, and come before the message, so
    // that the main view sees the final set.
    CheckLayout();
    SendMainViewMessage(VArchiviStartup::s_msgLayoutLoad, 0, this);
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
        RecalcFrameLayout(frame);
}

void VDockingPaneFrameModel::OnDockingShow()
{
    // The main view hears of the showing before the layout is loaded; the layout message follows
    // from LoadLayout.
    SendMainViewMessage(VArchiviStartup::s_msgShow, 0, this);
    LoadLayout();
}

void VDockingPaneFrameModel::OnDockingHide()
{
    // The layout is saved before the main view hears of the hiding, so nothing it does in response
    // reaches the stored layout.
    SaveLayout(1);
    SendMainViewMessage(VArchiviStartup::s_msgHide, 0, this);
    RibbonBarHide();
}

void VDockingPaneFrameModel::RestoreLayout()
{
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames)) {
        VDockingPanePanes *panes = frame->GetPanes();
        if (!panes)
            continue;
        // A list of its own is held because destroying panes changes the set being walked. All
        // panes are detached before the first is destroyed; the windows stay in m_records for the
        // new panes to ask for.
        const QList<VAbstractDockingPane *> all = panes->GetPanes();
        for (VAbstractDockingPane *pane : all)
            pane->DetachFrame();
        for (VAbstractDockingPane *pane : all)
            panes->DestroyPane(pane);
    }
    // Reads bShown again, so panes refused by the rights stay closed in the restored arrangement
    // too.
    CreateDefaultPanes();
    SendMainViewMessage(VArchiviStartup::s_msgLayoutLoad, 0, this);
    SendMainViewMessage(VArchiviStartup::s_msgLayoutRestore, 0, this);
    for (VDockingPaneFrameBaseModel *frame : std::as_const(m_frames))
        RecalcFrameLayout(frame);
    SendMainWindowCommand(RepairDoneCommand);
}

// In the view area the flag flips and the main view is told the new value. Elsewhere an open pane
// is closed and the flag reset to 0, while a closed or missing pane leaves things as they are.
void VDockingPaneFrameModel::DockingLock()
{
    if (IsInViewArea()) {
        m_dockingLock = m_dockingLock ? 0 : 1;
        SendMainViewMessage(VArchiviStartup::s_msgLock, m_dockingLock, this);
        return;
    }
    VAbstractDockingPaneManager *root = GetParentPaneManager();
    VAbstractDockingPane *pane = root ? root->FindPane(m_id) : nullptr;
    if (pane && !pane->IsClosed()) {
        root->ClosePane(pane);
        m_dockingLock = 0;
    }
}

// The layout is saved first, while the panes still exist, and the main view is told while
// m_mainView still points to it. The manager is called last, after the pane manager and ribbon bar
// have let go of the frame.
void VDockingPaneFrameModel::OnDestroy()
{
    SaveLayout(0);
    SendMainViewMessage(VArchiviStartup::s_msgDestroy, 0, this);
    if (VAbstractDockingPaneManager *root = GetParentPaneManager())
        root->ForgetFrame(this);
    RibbonBarDestroy();
    m_mainView = nullptr;
    if (m_manager)
        m_manager->OnDestroyFrame(this);
}

// Commands ----------------------------------------------------------------------

bool VDockingPaneFrameModel::IsLinkVisible(const P *link) const
{
    return m_manager && link->pLinkFrame && m_manager->IsFrameVisible(link->pLinkFrame);
}

bool VDockingPaneFrameModel::CanShowLink(const P *link) const
{
    // Two conditions: the rights must allow some pane of the linked frame, and that frame must be
    // in the manager's frame table.
    const VDockingPaneFrameInfo *linked = link->pLinkFrame;
    return m_manager && linked && m_manager->CanShowPane(linked, linked->pPaneInfo) && m_manager->GetFrameID(linked) != -1;
}

// With an update object the command's state is only queried; without one the command is carried
// out. True means handled.
bool VDockingPaneFrameModel::OnCmdMsg(int id, VCmdUI *update)
{
    return update ? UpdateCommand(id, *update) : RunCommand(id);
}

bool VDockingPaneFrameModel::UpdateCommand(int id, VCmdUI &ui)
{
    // Where the docking lock is not allowed, the id is not claimed here and falls through to the
    // entry list.
    if (id == DockingLockCommand && m_manager && m_manager->GetCanDockingLock()) {
        ui.Enable(true);
        ui.SetCheck(IsDockingLock());
        return true;
    }
    if (id == RepairCommand) {
        ui.Enable(GetPanes() != nullptr);
        return true;
    }
    // The first group, link or pane with this command decides. Id 0 marks entries without a
    // command and so matches none.
    for (const P *e = GetFirstEntry(); e && e->nType != P::End; ++e) {
        if (e->nCommandID != id || id == 0)
            continue;
        if (e->nType == P::TabBegin) {
            bool checked = false;
            // The group is checked as soon as one member with a command is visible; members
            // without one do not count, as in ToggleGroup.
            walkBlock(e, [&](const P *m) {
                if (m->nType == P::TabEnd)
                    return false;
                if (m->nType == P::Link && m->nCommandID)
                    checked = checked || (CanShowLink(m) && IsLinkVisible(m));
                else if (m != e && m->IsPane() && m->nCommandID)
                    checked = checked || !IsPaneClosed(m);
                return true;
            });
            ui.Enable(true);
            ui.SetCheck(checked ? 1 : 0);
            return true;
        }
        if (e->nType == P::Link) {
            ui.Enable(CanShowLink(e));
            ui.SetCheck(IsLinkVisible(e) ? 1 : 0);
            return true;
        }
        if (e->IsPane()) {
            // Still answers true, so the command is claimed and shown disabled.
            if (e->nType == P::OptionalPane && (!m_manager || !m_manager->GetCanDockingLock())) {
                ui.Enable(false);
                return true;
            }
            const PaneWndInfo *r = Record(e);
            // Enabled follows the rights and checked follows the pane, so a permitted but closed
            // pane is enabled and unchecked.
            ui.Enable(r && r->bShown);
            ui.SetCheck(IsPaneClosed(e) ? 0 : 1);
            return true;
        }
    }
    return false;
}

bool VDockingPaneFrameModel::RunCommand(int id)
{
    // F11/F12 held: the command's link for the help pages, not the command.
    if (VCommandKeyState::IsLinkMode()) {
        const QString link = VCommandKeyState::LinkText(id);
        VClipboard::SetText(link);
        VPrompt::Current().MessageBox(link, VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        return true;
    }
    if (id == DockingLockCommand && m_manager && m_manager->GetCanDockingLock()) {
        DockingLock();
        return true;
    }
    // Counts as handled even when there are no panes to restore, in line with UpdateCommand, which
    // claims the id and disables it.
    if (id == RepairCommand) {
        if (GetPanes())
            RestoreLayout();
        return true;
    }
    for (const P *e = GetFirstEntry(); e && e->nType != P::End; ++e) {
        if (e->nCommandID != id || id == 0)
            continue;
        if (e->nType == P::TabBegin) {
            ToggleGroup(e);
            return true;
        }
        if (e->nType == P::Link) {
            if (!m_manager)
                return true;
            if (IsLinkVisible(e))
                m_manager->CloseFramePane(e->pLinkFrame);
            else
                m_manager->ShowFramePane(e->pLinkFrame, nullptr);
            return true;
        }
        if (e->IsPane()) {
            TogglePaneView(e);
            return true;
        }
    }
    return false;
}

// If any member is visible, the visible ones are closed; otherwise all are opened and the first is
// selected. With A open and B closed, the first call closes A and leaves B; the next finds both
// closed, opens both and selects A.
void VDockingPaneFrameModel::ToggleGroup(const P *group)
{
    QList<const P *> members;
    bool visible = false;
    walkBlock(group, [&](const P *m) {
        if (m->nType == P::TabEnd)
            return false;
        if (m == group || !m->nCommandID)
            return true;
        if (m->nType == P::Link) {
            members << m;
            visible = visible || IsLinkVisible(m);
        } else if (m->IsPane()) {
            members << m;
            visible = visible || !IsPaneClosed(m);
        }
        return true;
    });
    // The selection waits until all members are open, since each later one could otherwise end up
    // in front.
    VAbstractDockingPane *first = nullptr;
    VDockingPanePanes *firstPanes = nullptr;
    for (const P *m : std::as_const(members)) {
        if (m->nType == P::Link) {
            if (!m_manager)
                continue;
            if (visible && IsLinkVisible(m)) {
                m_manager->CloseFramePane(m->pLinkFrame);
            } else if (!visible) {
                VAbstractDockingPane *pane = m_manager->ShowFramePane(m->pLinkFrame, nullptr);
                if (!first && pane) {
                    first = pane;
                    // A linked frame is a pane of the root pane manager, not of this frame, so the
                    // selection has to be made there.
                    firstPanes = GetParentPaneManager();
                }
            }
            continue;
        }
        const bool open = !IsPaneClosed(m);
        // Toggles only members in the state to be left: open ones when closing, closed ones when
        // opening.
        if (visible == open) {
            TogglePaneView(m);
            // Asks again after the toggle, because TogglePaneView opens nothing when the rights
            // refuse the pane.
            if (!visible && !first && !IsPaneClosed(m)) {
                first = FindPane(m);
                firstPanes = Record(m) ? Record(m)->pFrame->GetPanes() : nullptr;
            }
        }
    }
    if (first && firstPanes)
        firstPanes->SelectPane(first);
}

// An open pane is closed, a closed one is shown, and one that does not exist is created from its
// entry. The last two need bShown, while closing does not.
void VDockingPaneFrameModel::TogglePaneView(const P *entry)
{
    const PaneWndInfo *r = Record(entry);
    if (!r || isCentral(entry))
        return;
    VDockingPanePanes *panes = r->pFrame ? r->pFrame->GetPanes() : nullptr;
    if (!panes)
        return;
    VAbstractDockingPane *pane = panes->FindPane(entry->nPaneID);
    if (pane && !pane->IsClosed()) {
        panes->ClosePane(pane);
    } else if (pane) {
        if (r->bShown) {
            panes->ShowPane(pane);
            RecalcFrameLayout(r->pFrame);
        }
    } else if (r->bShown) {
        CreateEntryPane(panes, entry);
    }
}

bool VDockingPaneFrameModel::GetControlCaption(const VDockingPaneFrameBaseModel *frame, int commandId,
                                               QString &caption) const
{
    if (!frame || commandId == 0)
        return false;
    // Gives the text after the first line break, or the whole name when there is none: "Print,
    // break, Output" becomes "Output", and "Output" stays as it is.
    auto afterBreak = [](const QString &name) { return name.section(u'\n', name.contains(u'\n') ? 1 : 0); };
    const QString prefix = VDockingPaneFrameResources::LibraryString(15362);
    // From the frame's first entry to the end of the whole list: a nested
    // frame's walk runs past its own block.
    for (const P *e = frame->GetFirstEntry(); e && e->nType != P::End; ++e) {
        if (e->nCommandID != commandId)
            continue;
        if (e->nType == P::TabBegin || e->nType == P::FrameBegin) {
            VDockingPaneFrameName menu;
            menu.Load(&GetDescription(), e);
            caption = prefix + menu.GetName(0u);
            return true;
        }
        if (e->nType == P::Link) {
            const QString name = m_manager ? m_manager->GetFrameName(e->pLinkFrame) : QString();
            // A linked frame without a name ends the search with no caption, leaving the caller's
            // string untouched.
            if (name.isEmpty())
                return false;
            caption = prefix + afterBreak(name);
            return true;
        }
        if (e->IsPane()) {
            caption = prefix + afterBreak(GetName(e)).toLower();
            return true;
        }
    }
    return false;
}

bool VDockingPaneFrameModel::CanShowControl(int commandId)
{
    // Without a manager there are no rights to ask, so every control is offered.
    return !m_manager || m_manager->CanShowMenu(m_frameInfo, commandId, this);
}

// Notifications ------------------------------------------------------------------

long VDockingPaneFrameModel::OnDockingPaneNotify(unsigned code, VDockingPaneNotify &data)
{
    VAbstractDockingPane *pane = data.pane;
    switch (code) {
    case VDockingPaneNotify::WindowAsked: {
        // A pane that already has a window is left alone, and the main view is not told.
        if (!pane || pane->HasValidWindow())
            return 1;
        const P *e = GetPaneInfo(unsigned(pane->GetID()));
        if (const PaneWndInfo *r = Record(e)) {
            pane->AttachWindow(r->pWnd);
            // Such a pane has no command to bring it back once closed, so closing is ruled out;
            // optional panes are exempt.
            if (!e->nCommandID && e->nType != P::OptionalPane)
                pane->SetOptions(kFixedPaneOptions);
        }
        SendPaneNotify(VDockingPaneNotify::WindowAsked, pane);
        return 1;
    }
    case VDockingPaneNotify::RightClick: {
        // The main view is asked first, and a non-zero answer suppresses the standard menu.
        if (SendPaneNotify(VDockingPaneNotify::RightClick, pane))
            return 1;
        // If the pane reports a selected pane, that one decides whose frame menu appears; a pane
        // without a record gets this frame's menu.
        VAbstractDockingPane *clicked = pane && pane->GetSelectedPane() ? pane->GetSelectedPane() : pane;
        const PaneWndInfo *r = clicked ? Record(GetPaneInfo(unsigned(clicked->GetID()))) : nullptr;
        ContextMenu(r && r->pFrame ? r->pFrame : this, data.x, data.y);
        return 1;
    }
    case VDockingPaneNotify::PaneClosed:
        // Only a pane that holds a window is detached and reported. Once it has none, the next
        // WindowAsked can attach the recorded window again.
        if (pane && pane->HasValidWindow()) {
            pane->DetachFrame();
            SendPaneNotify(VDockingPaneNotify::PaneClosed, pane);
        }
        return 0;
    case VDockingPaneNotify::Action: {
        if (data.action == VDockingPaneNotify::Activated) {
            if (GetPanes()) {
                const PaneWndInfo *r = pane ? Record(GetPaneInfo(unsigned(pane->GetID()))) : nullptr;
                // Stays null when the activated pane is not a nested frame, and GetActiveFrame
                // then answers this frame.
                VDockingPaneFrameBaseModel *sub = nullptr;
                for (VDockingPaneFrameBaseModel *f : std::as_const(m_frames)) {
                    if (r && f != this && WindowOf(f) == r->pWnd)
                        sub = f;
                }
                m_activeSubFrame = sub;
            }
            if (VAbstractDockingPaneManager *root = GetParentPaneManager())
                root->SetActiveFrame(this);
            return 1;
        }
        if (data.action >= 0 && data.action <= VDockingPaneNotify::LastMovingAction) {
            // The splitter lock refuses the action through data.cancel, and the main view is told
            // only of actions that go ahead.
            data.cancel = VDockingPaneFrameManager::GetSplitterLock();
            if (data.cancel)
                return 0;
            SendPaneNotify(VDockingPaneNotify::Action, pane);
        }
        return 1;
    }
    case VDockingPaneNotify::ContextMenu: {
        if (SendPaneNotify(VDockingPaneNotify::ContextMenu, pane))
            return 1;
        const PaneWndInfo *r = pane ? Record(GetPaneInfo(unsigned(pane->GetID()))) : nullptr;
        // Unlike a right click, this takes the pane itself and not its selected pane.
        ContextMenu(r && r->pFrame ? r->pFrame : this, data.x, data.y);
        return 1;
    }
    default:
        return 0;
    }
}

// Contextual toolbars -------------------------------------------------------------

void VDockingPaneFrameModel::RibbonBarShowTab(int id, const QString &caption, int colour)
{
    ShowRibbonTab(id, caption, colour);
    // The id is remembered so that hiding or destroying the frame can reach its tabs without the
    // caller.
    m_ribbonTabs.append(id);
}

void VDockingPaneFrameModel::RibbonBarHideTab(int id)
{
    SetRibbonTabVisible(id, false);
}

// The ids are kept, because hidden tabs still exist and RibbonBarDestroy has to remove them later.
void VDockingPaneFrameModel::RibbonBarHide()
{
    for (int id : std::as_const(m_ribbonTabs))
        SetRibbonTabVisible(id, false);
}

void VDockingPaneFrameModel::RibbonBarDestroy()
{
    for (int id : std::as_const(m_ribbonTabs))
        RemoveRibbonTab(id);
    // Emptied so that a later hide or destroy does not address tabs that are gone.
    m_ribbonTabs.clear();
}
