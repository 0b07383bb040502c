/*
 * Switches the view area between frames and keeps the panes around it in step. SetViewFrame drives
 * this: it saves the arrangement of the leaving frame, locks or hides that frame, clears the frame
 * panes, then loads or builds the new frame's arrangement and puts locked panes back. The layout
 * key and the default panes are derived from m_viewFrame, so it must still name the old frame
 * while saving and already name the new one while loading.
 */
#include "VDockingPaneManagerModel.h"
#include "VAbstractDockingPane.h"
#include "VAbstractDockingPaneFrame.h"
#include "VArchiviStartup.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFramePaneInfo.h"

#include <cstdlib>

namespace {
using P = VDockingPaneFramePaneInfo;
constexpr int kDockThreshold = 20;
constexpr int kTop = 2;
} // namespace

VDockingPaneManagerModel::VDockingPaneManagerModel() = default;

VDockingPaneManagerModel::~VDockingPaneManagerModel() = default;

void VDockingPaneManagerModel::DetachAll()
{
    // Loop over a copy, so that the iteration holds even if m_managers changes during a call.
    const QList<VDockingPaneFrameManager *> managers = m_managers;
    for (VDockingPaneFrameManager *m : managers)
        m->DetachPaneManager();
    m_managers.clear();
}

void VDockingPaneManagerModel::AttachFrameManager(VDockingPaneFrameManager *manager)
{
    if (manager && !m_managers.contains(manager))
        m_managers.append(manager);
}

void VDockingPaneManagerModel::DetachFrameManager(VDockingPaneFrameManager *manager)
{
    m_managers.removeAll(manager);
}

void VDockingPaneManagerModel::ForgetFrame(VAbstractDockingPaneFrame *frame)
{
    if (m_viewFrame == frame)
        m_viewFrame = nullptr;
    if (m_activeFrame == frame)
        m_activeFrame = nullptr;
}

void VDockingPaneManagerModel::SetViewMessage(const QString &text)
{
    // Empty the view first: ShowInView(nullptr) would otherwise come after the text and could
    // replace it.
    SetViewFrame(nullptr);
    ShowViewText(text);
}

QList<VDockingPaneManagerModel::ShowFrameInfo> VDockingPaneManagerModel::CollectLocked()
{
    QList<ShowFrameInfo> records;
    // Backwards, so that removeAt leaves the indexes still to visit unchanged. The records come
    // out in reverse order of m_locked, and SetViewFrame reads them backwards again.
    for (qsizetype i = m_locked.size() - 1; i >= 0; --i) {
        const long id = m_locked.at(i);
        VAbstractDockingPane *pane = FindPane(id);
        if (!pane)
            continue;
        if (pane->IsClosed()) {
            m_locked.removeAt(i);
            continue;
        }
        records.append({GetPaneRect(pane), IsPaneFloating(pane), id});
    }
    return records;
}

void VDockingPaneManagerModel::SetViewFrame(VAbstractDockingPaneFrame *frame)
{
    if (frame == m_viewFrame)
        return;
    // Taken before any pane is closed, because position and floating state are read from the live
    // panes.
    QList<ShowFrameInfo> records = CollectLocked();
    if (VAbstractDockingPaneFrame *old = m_viewFrame) {
        if (frame)
            FocusView();
        VDockingPaneFrameManager *oldManager = old->GetFrameManager();
        if (oldManager && oldManager->GetCanDockingLock())
            OnSaveLayout();
        if (old->IsDockingLock()) {
            m_locked.append(old->GetID());
            int l, t, r, b;
            old->GetWindowRect(l, t, r, b);
            // A locked frame becomes a docked pane of half its window size: 800 by 600 gives 400
            // by 300. Appended last, it is restored first.
            records.append({{0, 0, (r - l) / 2, (b - t) / 2}, false, old->GetID()});
        } else {
            old->HideWindow();
            old->OnDockingHide();
            if (VDockingPaneFrameManager::GetSplitterDestroy() && oldManager) {
                if (GetViewWindow() == old)
                    SetViewWindow(nullptr);
                // Cleared before the frame is destroyed, so that nothing called from DestroyFrame
                // finds it as the view frame.
                m_viewFrame = nullptr;
                oldManager->DestroyFrame(old->GetID());
            }
        }
    } else {
        ShowViewText(QString());
    }
    m_activeFrame = m_viewFrame = frame;
    ShowInView(frame);
    // Must follow the assignment of m_viewFrame, which exempts the new frame from OnHide.
    DestroyFrames();
    if (!frame)
        return;
    frame->OnDockingShow();
    VDockingPaneFrameManager *manager = frame->GetFrameManager();
    if (manager && manager->GetCanDockingLock())
        OnLoadLayout();
    // Runs after the layout step, which may have brought in a pane for the frame now in view.
    CheckFrames();
    if (!records.isEmpty())
        RecalcFloatingFrames();
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const ShowFrameInfo &r = records.at(i);
        if (r.id == frame->GetID())
            continue;
        // A pane the layout has already made keeps its place; only an absent one is created from
        // the record.
        if (VAbstractDockingPane *pane = FindPane(r.id)) {
            ShowPane(pane);
            continue;
        }
        VAbstractDockingPane *pane = CreatePane(r.id, {0, 0, r.rect.Width(), r.rect.Height()}, kTop, nullptr);
        if (!pane)
            continue;
        if (r.floating)
            FloatPane(pane, r.rect);
        else
            DockPane(pane, kTop);
    }
}

void VDockingPaneManagerModel::DestroyFrames()
{
    const QList<VAbstractDockingPane *> panes = GetPanes();
    for (VAbstractDockingPane *pane : panes) {
        if (pane->GetID() >= FirstPlainPaneID)
            continue;
        // The frame in the pane keeps its own layouts before the pane goes.
        for (VDockingPaneFrameManager *m : std::as_const(m_managers)) {
            if (VAbstractDockingPaneFrame *f = m->GetFrame(pane->GetID()); f && f != m_viewFrame)
                f->OnHide();
        }
        ClosePane(pane);
        DestroyPane(pane);
    }
}

void VDockingPaneManagerModel::CheckFrames()
{
    QList<long> seen;
    const QList<VAbstractDockingPane *> panes = GetPanes();
    for (VAbstractDockingPane *pane : panes) {
        const long id = pane->GetID();
        // Of several panes with one id the first in the list survives.
        if ((m_viewFrame && id == m_viewFrame->GetID()) || seen.contains(id)) {
            DestroyPane(pane);
            continue;
        }
        seen << id;
    }
}

QString VDockingPaneManagerModel::GetFrameLayoutKey() const
{
    VDockingPaneFrameManager *manager = m_viewFrame ? m_viewFrame->GetFrameManager() : nullptr;
    return manager ? manager->GetFrameLayoutKey(m_viewFrame->GetID()) : QString();
}

void VDockingPaneManagerModel::OnLoadLayout()
{
    const QString key = GetFrameLayoutKey();
    if (key.isEmpty() || !LoadLayout(key, 0))
        CreateDefaultPanes();
}

void VDockingPaneManagerModel::OnSaveLayout()
{
    const QString key = GetFrameLayoutKey();
    if (!key.isEmpty())
        SaveLayout(key, 0);
}

void VDockingPaneManagerModel::CreateDefaultPanes()
{
    VAbstractDockingPaneFrame *view = m_viewFrame;
    VDockingPaneFrameManager *manager = view ? view->GetFrameManager() : nullptr;
    const VDockingPaneFrameInfo *info = view ? view->GetFrameInfo() : nullptr;
    if (!manager || !info || !info->pPaneInfo)
        return;
    LockUpdates();
    QList<VAbstractDockingPane *> groups;
    bool opened = false;
    // opened holds from TabBegin until the first pane made after it; that pane goes on groups and
    // later ones are tabbed to it. For TabBegin, Link A, Link B, TabEnd: A is pushed, B is
    // attached to A, then A is popped and selected. A link outside a group stays where
    // ShowFramePane put it.
    for (const P *e = info->pPaneInfo; e->nType != P::End; ++e) {
        if (e->nType == P::TabBegin) {
            opened = true;
        } else if (e->nType == P::TabEnd) {
            // Still opened means that no pane was made for this group, so there is nothing of it
            // to pop.
            if (!opened && !groups.isEmpty())
                SelectPane(groups.takeLast());
            opened = false;
        } else if (e->nType == P::Link && e->pLinkFrame) {
            VAbstractDockingPane *pane =
                manager->ShowFramePane(manager->GetFrameID(e->pLinkFrame), e->rcPane, e->nDirection, 0);
            if (!pane)
                continue;
            if (opened) {
                groups.append(pane);
                opened = false;
            } else if (!groups.isEmpty()) {
                AttachPane(pane, groups.last());
            }
        }
    }
    // Closing waits for a second pass, since later panes may have to be tabbed to a hidden one.
    for (const P *e = info->pPaneInfo; e->nType != P::End; ++e) {
        if (e->nType == P::Link && e->pLinkFrame && !e->bVisible)
            manager->CloseFramePane(e->pLinkFrame);
    }
    view->SendMainViewMessage(VArchiviStartup::s_msgLayoutDefault, 0, view);
    UnlockUpdates();
}

bool VDockingPaneManagerModel::CanPaneDock(int &direction, const VDockingPaneRect &rect, int x, int y, bool inside)
{
    if (inside && (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom))
        return false;
    const int s = inside ? 1 : -1;
    int best = kDockThreshold;
    bool found = false;
    const struct {
        int distance;
        int direction;
    } edges[] = {{y - rect.top, 2}, {rect.bottom - y, 3}, {x - rect.left, 0}, {rect.right - x, 1}};
    for (const auto &edge : edges) {
        // Inside, distances must be 0 or more; outside, 0 or less. For {0, 0, 100, 100} and the
        // inside point (5, 5), top gives 5 and direction 2; left is also 5, not strictly less, so
        // top stays. A distance of exactly 20 does not count.
        if (std::abs(edge.distance) < best && edge.distance * s >= 0) {
            best = std::abs(edge.distance);
            direction = edge.direction;
            found = true;
        }
    }
    return found;
}
