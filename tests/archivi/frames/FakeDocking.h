#pragma once
// Fakes of the docking layer: a pane manager with panes and frame windows that
// only record what the frame manager asks of them.
#include "VAbstractDockingPane.h"
#include "VAbstractDockingPaneFrame.h"
#include "VAbstractDockingPaneManager.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneSection.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>

class FakePaneManager;

class FakeFrame : public VAbstractDockingPaneFrame {
public:
    explicit FakeFrame(FakePaneManager *owner) : m_owner(owner) {}
    ~FakeFrame() override;

    bool Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id) override;
    void DestroyWindow() override;
    long GetID() const override { return m_id; }
    VDockingPaneFrameInfo *GetFrameInfo() const override { return m_info; }
    QString GetTitle() const override { return QStringLiteral("Frame %1").arg(m_id); }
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
    bool HasValidWindow() const override { return m_frame != nullptr; }
    void AttachFrame(VAbstractDockingPaneFrame *frame) override { m_frame = frame; }
    void DetachFrame() override { m_frame = nullptr; }
    void SetTitle(const QString &title) override { m_title = title; }
    void SetIconID(long iconId) override { m_iconId = iconId; }

    long m_id;
    bool m_closed = false;
    VAbstractDockingPaneFrame *m_frame = nullptr;
    QString m_title;
    long m_iconId = 0;
};

class FakePaneManager : public VAbstractDockingPaneManager {
public:
    ~FakePaneManager() override
    {
        // As the real one: every attached manager lets go and drops its frames.
        const QList<VDockingPaneFrameManager *> managers = m_managers;
        for (VDockingPaneFrameManager *m : managers)
            m->DetachPaneManager();
    }

    void AttachFrameManager(VDockingPaneFrameManager *manager) override
    {
        if (!m_managers.contains(manager))
            m_managers.append(manager);
    }
    void DetachFrameManager(VDockingPaneFrameManager *manager) override { m_managers.removeAll(manager); }
    VAbstractDockingPaneFrame *NewFrame() override { return new FakeFrame(this); }
    VAbstractDockingPaneFrame *GetViewFrame() const override { return m_viewFrame; }
    void SetViewFrame(VAbstractDockingPaneFrame *frame) override
    {
        m_viewFrame = frame;
        m_viewWindow = frame;
        m_message.clear();
        m_log << QStringLiteral("view %1").arg(frame ? frame->GetID() : 0);
    }
    void SetViewMessage(const QString &text) override
    {
        SetViewFrame(nullptr);
        m_message = text;
        m_log << QStringLiteral("message");
    }
    VAbstractDockingPaneFrame *GetViewWindow() const override { return m_viewWindow; }
    void SetViewWindow(VAbstractDockingPaneFrame *frame) override { m_viewWindow = frame; }
    VAbstractDockingPaneFrame *GetActiveDockingPaneFrame() const override { return m_activeFrame; }
    void SetActiveFrame(VAbstractDockingPaneFrame *frame) override { m_activeFrame = frame; }
    VAbstractDockingPane *FindPane(long id) const override
    {
        auto it = m_panes.find(id);
        return it == m_panes.end() ? nullptr : it->second.get();
    }
    VAbstractDockingPane *CreatePane(long id, const VDockingPaneRect &rect, int direction,
                                     VAbstractDockingPane *neighbour) override
    {
        auto pane = std::make_unique<FakePane>(id);
        FakePane *p = pane.get();
        m_panes[id] = std::move(pane);
        m_log << QStringLiteral("pane %1 %2,%3,%4,%5 dir %6 beside %7")
                     .arg(id).arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom).arg(direction)
                     .arg(neighbour ? neighbour->GetID() : 0);
        return p;
    }
    void ShowPane(VAbstractDockingPane *pane) override { static_cast<FakePane *>(pane)->m_closed = false; }
    void ClosePane(VAbstractDockingPane *pane) override { static_cast<FakePane *>(pane)->m_closed = true; }
    void DockPane(VAbstractDockingPane *, int) override {}
    void ToggleAutoHide(VAbstractDockingPane *pane) override { m_log << QStringLiteral("autohide %1").arg(pane->GetID()); }
    void ToggleDocking(VAbstractDockingPane *pane) override { m_log << QStringLiteral("docking %1").arg(pane->GetID()); }
    void SetPaneIconFromRibbon(QObject *, long paneId, long imageId) override
    {
        m_log << QStringLiteral("icon %1 %2").arg(paneId).arg(imageId);
    }

    FakePane *pane(long id) const { return static_cast<FakePane *>(FindPane(id)); }

    QList<VDockingPaneFrameManager *> m_managers;
    VAbstractDockingPaneFrame *m_viewFrame = nullptr;
    VAbstractDockingPaneFrame *m_viewWindow = nullptr;
    VAbstractDockingPaneFrame *m_activeFrame = nullptr;
    QString m_message;
    std::map<long, std::unique_ptr<FakePane>> m_panes;
    QSet<long> m_failingIds;   // frames whose Create fails
    int m_framesBuilt = 0;
    int m_framesAlive = 0;
    QStringList m_log;
};

inline FakeFrame::~FakeFrame()
{
    --m_owner->m_framesAlive;
}

inline bool FakeFrame::Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id)
{
    ++m_owner->m_framesAlive;
    m_manager = manager;
    m_info = info;
    m_id = id;
    if (m_owner->m_failingIds.contains(id))
        return false;
    ++m_owner->m_framesBuilt;
    m_manager->InitShowFrame(this);
    return true;
}

inline void FakeFrame::DestroyWindow()
{
    m_owner->m_log << QStringLiteral("destroy %1").arg(m_id);
    for (auto &p : m_owner->m_panes) {
        if (p.second->m_frame == this)
            p.second->m_frame = nullptr;
    }
    if (m_owner->m_viewFrame == this)
        m_owner->m_viewFrame = nullptr;
    m_manager->OnDestroyFrame(this);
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
    void Populate(VDockingPaneFrameManager *manager) override { m_populated = manager; }
    void SelectSection(long id) override { m_selected << id; }

    VDockingPaneFrameManager *m_populated = nullptr;
    QList<long> m_selected;
};
