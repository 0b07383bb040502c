/*
 * Replaces docking windows with plain objects in memory, whose state a test can read or preset
 * through public members. FakePanesOf holds the pane bookkeeping once, for the panes inside a
 * frame and for those of the application; it owns the panes and hands out raw pointers.
 * FakePaneManager adds the view, the active frame and the attached managers, and makes FakeFrames,
 * which report back to it through m_owner, so it has to outlive them. Many operations append a
 * line of text to m_log, so the order of calls can be compared.
 */
#pragma once
// Fakes of the docking layer: a pane manager with panes and frame windows that
// only record what the frame manager asks of them.
#include "VAbstractDockingPane.h"
#include "VAbstractDockingPaneFrame.h"
#include "VAbstractDockingPaneManager.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneSection.h"

#include <QHash>

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class FakePaneManager;

// Lives on the heap from NewFrame until DestroyWindow deletes it. Create has to run in between,
// because it supplies the manager that DestroyWindow calls.
class FakeFrame : public VAbstractDockingPaneFrame {
public:
    explicit FakeFrame(FakePaneManager *owner) : m_owner(owner) {}
    ~FakeFrame() override;

    bool Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id) override;
    void DestroyWindow() override;
    long GetID() const override { return m_id; }
    VDockingPaneFrameManager *GetFrameManager() const override { return m_manager; }
    VDockingPaneFrameInfo *GetFrameInfo() const override { return m_info; }
    QString GetTitle() const override { return QStringLiteral("Frame %1").arg(m_id); }
    // Hidden state is keyed by the address of the entry, not by its pane id, so a copy of an entry
    // counts as a different pane.
    bool IsPaneHide(const VDockingPaneFramePaneInfo *entry) const override { return m_hidden.contains(entry); }
    void SetPaneHide(const VDockingPaneFramePaneInfo *entry, bool hide) override
    {
        if (hide)
            m_hidden.insert(entry);
        else
            m_hidden.remove(entry);
    }
    QObject *GetView(const VRuntimeClass *) const override { return nullptr; }
    void SetTitle(const VRuntimeClass *, const QString &) override {}
    void OnDockingShow() override;
    void OnDockingHide() override;
    long SendPaneNotify(unsigned, VAbstractDockingPane *) override { return m_paneNotifyAnswer; }
    void ContextMenuAtCursor() override { ++m_contextMenus; }

    FakePaneManager *m_owner;
    VDockingPaneFrameManager *m_manager = nullptr;
    VDockingPaneFrameInfo *m_info = nullptr;
    long m_id = -1;
    QSet<const VDockingPaneFramePaneInfo *> m_hidden;
    long m_paneNotifyAnswer = 0;
    int m_contextMenus = 0;
};

class FakePane : public VAbstractDockingPane {
public:
    explicit FakePane(long id) : m_id(id) {}
    long GetID() const override { return m_id; }
    bool IsClosed() const override { return m_closed; }
    // Either a frame or a plain window is enough, which is why DetachFrame has to clear both.
    bool HasValidWindow() const override { return m_frame != nullptr || m_window != nullptr; }
    void AttachFrame(VAbstractDockingPaneFrame *frame) override { m_frame = frame; }
    void AttachWindow(QObject *window) override { m_window = window; }
    void DetachFrame() override
    {
        m_frame = nullptr;
        m_window = nullptr;
    }
    void SetOptions(int options) override { m_options = options; }
    void SetTitle(const QString &title) override { m_title = title; }
    void SetIconID(long iconId) override { m_iconId = iconId; }

    long m_id;
    bool m_closed = false;
    VAbstractDockingPaneFrame *m_frame = nullptr;
    QObject *m_window = nullptr;
    QString m_title;
    long m_iconId = 0;
    int m_options = 0;
};

// The pane operations of a pane manager, recorded in a log: the fake panes
// of a frame (FakePanes) and of the application (FakePaneManager).
template<class Base>
class FakePanesOf : public Base {
public:
    VAbstractDockingPane *FindPane(long id) const override
    {
        auto it = m_panes.find(id);
        return it == m_panes.end() ? nullptr : it->second.get();
    }
    // Follows m_order because the map sorts by id: after creating 203 and then 201 this gives 203,
    // 201, where the map would give 201 first.
    QList<VAbstractDockingPane *> GetPanes() const override
    {
        QList<VAbstractDockingPane *> panes;
        for (long id : m_order)
            panes << FindPane(id);
        return panes;
    }
    VAbstractDockingPane *CreatePane(long id, const VDockingPaneRect &rect, int direction,
                                     VAbstractDockingPane *neighbour) override
    {
        auto pane = std::make_unique<FakePane>(id);
        FakePane *p = pane.get();
        // An id that is already in use loses its earlier pane here, and pointers to that pane
        // become invalid.
        m_panes[id] = std::move(pane);
        // Removing the id first keeps it in the list once and moves a recreated pane to the end.
        m_order.removeAll(id);
        m_order.append(id);
        // An icon set by SetPaneIcon before the pane exists is picked up here; without one the
        // value is 0.
        p->m_iconId = m_icons.value(id);
        m_log << QStringLiteral("pane %1 %2,%3,%4,%5 dir %6 beside %7")
                     .arg(id).arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom).arg(direction)
                     .arg(neighbour ? neighbour->GetID() : 0);
        // Comes last so that the callback can already find the pane by its id and attach a window
        // to it.
        OnCreated(p);
        return p;
    }
    void ShowPane(VAbstractDockingPane *pane) override { static_cast<FakePane *>(pane)->m_closed = false; }
    void ClosePane(VAbstractDockingPane *pane) override
    {
        static_cast<FakePane *>(pane)->m_closed = true;
        m_log << QStringLiteral("close %1").arg(pane->GetID());
    }
    void DestroyPane(VAbstractDockingPane *pane) override
    {
        // The id is read first because the erase below frees the pane.
        const long id = pane->GetID();
        m_log << QStringLiteral("destroy pane %1").arg(id);
        m_order.removeAll(id);
        m_panes.erase(id);
    }
    void DockPane(VAbstractDockingPane *pane, int direction) override
    {
        m_log << QStringLiteral("dock %1 dir %2").arg(pane->GetID()).arg(direction);
    }
    void AttachPane(VAbstractDockingPane *pane, VAbstractDockingPane *target) override
    {
        m_log << QStringLiteral("tab %1 with %2").arg(pane->GetID()).arg(target->GetID());
    }
    void SelectPane(VAbstractDockingPane *pane) override { m_log << QStringLiteral("select %1").arg(pane->GetID()); }
    // Stores the rectangle as well, so GetPaneRect returns it from then on and IsPaneFloating
    // answers true for this id.
    void FloatPane(VAbstractDockingPane *pane, const VDockingPaneRect &r) override
    {
        m_floating.insert(pane->GetID());
        m_rects[pane->GetID()] = r;
        m_log << QStringLiteral("float %1 %2,%3,%4,%5").arg(pane->GetID()).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    }
    void SetPaneIcon(long paneId, long iconId) override { m_icons[paneId] = iconId; }
    void ToggleAutoHide(VAbstractDockingPane *pane) override { m_log << QStringLiteral("autohide %1").arg(pane->GetID()); }
    void ToggleDocking(VAbstractDockingPane *pane) override { m_log << QStringLiteral("docking %1").arg(pane->GetID()); }
    VDockingPaneRect GetPaneRect(VAbstractDockingPane *pane) const override
    {
        // A pane with no stored rectangle reports 100 by 100 at the origin.
        return m_rects.value(pane->GetID(), VDockingPaneRect{0, 0, 100, 100});
    }
    bool IsPaneFloating(VAbstractDockingPane *pane) const override { return m_floating.contains(pane->GetID()); }
    // Balanced calls bring m_locks back to 0; a positive rest means that an unlock was left out.
    void LockUpdates() override { ++m_locks; }
    void UnlockUpdates() override { --m_locks; }
    void SaveLayout(const QString &name, int version) override
    {
        m_saved[name] = version;
        m_log << QStringLiteral("save %1 v%2").arg(name).arg(version);
    }
    bool LoadLayout(const QString &name, int version) override
    {
        m_log << QStringLiteral("load %1 v%2").arg(name).arg(version);
        // Succeeds only for a name saved in this object with the same version: after saving
        // version 2, asking for version 1 gives false. The contains test matters for version 0,
        // since value also returns 0 for a name that was not saved.
        return m_saved.contains(name) && m_saved.value(name) == version;
    }
    VDockingPaneRect GetScreenRect() const override { return {0, 0, 1000, 800}; }

    FakePane *pane(long id) const { return static_cast<FakePane *>(FindPane(id)); }

    std::map<long, std::unique_ptr<FakePane>> m_panes;
    QList<long> m_order;
    QHash<long, long> m_icons;
    QHash<long, VDockingPaneRect> m_rects;
    QSet<long> m_floating;
    QHash<QString, int> m_saved;
    int m_locks = 0;
    QStringList m_log;

    // Told of every pane created (a real pane asks for its window then).
    std::function<void(FakePane *)> m_onCreated;

protected:
    // An override replaces the call to m_onCreated unless it calls this method itself.
    virtual void OnCreated(FakePane *pane)
    {
        if (m_onCreated)
            m_onCreated(pane);
    }
};

using FakePanes = FakePanesOf<VDockingPanePanes>;

class FakePaneManager : public FakePanesOf<VAbstractDockingPaneManager> {
public:
    ~FakePaneManager() override
    {
        // As the real one: every attached manager lets go and drops its frames.
        const QList<VDockingPaneFrameManager *> managers = m_managers;
        // Walks a copy, because a manager that calls DetachFrameManager while letting go changes
        // m_managers during the loop. The log, the counters and the panes still exist at this
        // point, so frames destroyed here can use them.
        for (VDockingPaneFrameManager *m : managers)
            m->DetachPaneManager();
    }

    void AttachFrameManager(VDockingPaneFrameManager *manager) override
    {
        // A manager attached twice is listed once, so the destructor detaches it once.
        if (!m_managers.contains(manager))
            m_managers.append(manager);
    }
    void DetachFrameManager(VDockingPaneFrameManager *manager) override { m_managers.removeAll(manager); }
    VAbstractDockingPaneFrame *NewFrame() override { return new FakeFrame(this); }
    VAbstractDockingPaneFrame *GetViewFrame() const override { return m_viewFrame; }
    // Moves the view frame and the view window together and drops a message shown before; a null
    // frame is logged as "view 0".
    void SetViewFrame(VAbstractDockingPaneFrame *frame) override
    {
        m_viewFrame = frame;
        m_viewWindow = frame;
        m_message.clear();
        m_log << QStringLiteral("view %1").arg(frame ? frame->GetID() : 0);
    }
    void SetViewMessage(const QString &text) override
    {
        // Has to precede the assignment, because SetViewFrame clears m_message. The log therefore
        // shows "view 0" and then "message", without the text itself.
        SetViewFrame(nullptr);
        m_message = text;
        m_log << QStringLiteral("message");
    }
    VAbstractDockingPaneFrame *GetViewWindow() const override { return m_viewWindow; }
    // Leaves m_viewFrame as it is, so the two can differ after this call.
    void SetViewWindow(VAbstractDockingPaneFrame *frame) override { m_viewWindow = frame; }
    VAbstractDockingPaneFrame *GetActiveDockingPaneFrame() const override { return m_activeFrame; }
    void SetActiveFrame(VAbstractDockingPaneFrame *frame) override { m_activeFrame = frame; }
    // Clears a pointer only if it refers to this frame, so forgetting one frame leaves another one
    // in view or active.
    void ForgetFrame(VAbstractDockingPaneFrame *frame) override
    {
        if (m_viewFrame == frame)
            m_viewFrame = nullptr;
        if (m_activeFrame == frame)
            m_activeFrame = nullptr;
    }
    // Unlike the inherited version this writes nothing to m_log, so closing a pane of the
    // application shows only in its m_closed.
    void ClosePane(VAbstractDockingPane *pane) override { static_cast<FakePane *>(pane)->m_closed = true; }
    void DockPane(VAbstractDockingPane *, int) override {}
    void SetPaneIconFromRibbon(QObject *, long paneId, long imageId) override
    {
        m_log << QStringLiteral("icon %1 %2").arg(paneId).arg(imageId);
    }

    QList<VDockingPaneFrameManager *> m_managers;
    VAbstractDockingPaneFrame *m_viewFrame = nullptr;
    VAbstractDockingPaneFrame *m_viewWindow = nullptr;
    VAbstractDockingPaneFrame *m_activeFrame = nullptr;
    QString m_message;
    QSet<long> m_failingIds;   // frames whose Create fails
    // Counts successful Create calls and does not go down again, whereas m_framesAlive also
    // includes failed frames and drops when they are deleted.
    int m_framesBuilt = 0;
    int m_framesAlive = 0;
};

inline FakeFrame::~FakeFrame()
{
    // Takes back what Create added, so the count balances for a frame whose Create ran once.
    --m_owner->m_framesAlive;
}

// Fills in manager, info and id before it can fail, so that a failed frame can still be destroyed
// through DestroyWindow. With id 11 in m_failingIds, Create(…, 11) returns false and leaves
// m_framesAlive one higher and m_framesBuilt unchanged.
inline bool FakeFrame::Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id)
{
    ++m_owner->m_framesAlive;
    m_manager = manager;
    m_info = info;
    m_id = id;
    if (m_owner->m_failingIds.contains(id))
        return false;
    ++m_owner->m_framesBuilt;
    // The manager is told last, when the frame can already answer for its id, info and manager.
    m_manager->InitShowFrame(this);
    return true;
}

// Removes the references held by the application's panes and the view before the object goes. The
// panes themselves stay, merely without a frame.
inline void FakeFrame::DestroyWindow()
{
    m_owner->m_log << QStringLiteral("destroy %1").arg(m_id);
    for (auto &p : m_owner->m_panes) {
        if (p.second->m_frame == this)
            p.second->m_frame = nullptr;
    }
    if (m_owner->m_viewFrame == this)
        m_owner->m_viewFrame = nullptr;
    // The manager is called while the frame is still whole and can be asked for its id.
    m_manager->OnDestroyFrame(this);
    // No member may be touched after this, and the frame must have come from new.
    delete this;
}

inline void FakeFrame::OnDockingShow()
{
    m_owner->m_log << QStringLiteral("show %1").arg(m_id);
}

inline void FakeFrame::OnDockingHide()
{
    m_owner->m_log << QStringLiteral("hide %1").arg(m_id);
}

// A section that records what it was asked.
class FakeSection : public VDockingPaneSection {
public:
    // Keeps just the last manager passed, while m_selected collects the ids in the order of the
    // calls.
    void Populate(VDockingPaneFrameManager *manager) override { m_populated = manager; }
    void SelectSection(long id) override { m_selected << id; }

    VDockingPaneFrameManager *m_populated = nullptr;
    QList<long> m_selected;
};
