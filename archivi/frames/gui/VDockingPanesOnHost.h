/*
 * Translates between the abstract pane interface of the frame logic and a VDockingPaneHost on a
 * main window. Calls go down to the host, with abstract panes cast to VDockingPane and rectangles
 * converted to Qt's types. Notifications come up through OnDockPaneNotify and are passed to the
 * function given to SetNotify. SetWindow must run before any pane operation, because m_host is
 * null until then.
 */
#pragma once
#include "VAbstractDockingPane.h"
#include "VDockPaneSink.h"
#include "VDockingPane.h"
#include "VDockingPaneHost.h"
#include "VDockingPaneManagerLayout.h"
#include "VDockingPaneNotify.h"

#include <QHash>
#include <QMainWindow>
#include <QScreen>

#include <functional>

// The pane operations of the frame logic (VDockingPanePanes) over the panes
// of a main window, and the panes' notifications handed to the logic as
// VDockingPaneNotify. Used by a frame's own panes and by the application's
// pane manager.
template<class Base>
class VDockingPanesOnHost : public Base, public VDockPaneSink {
public:
    using Notify = std::function<long(unsigned code, VDockingPaneNotify &data)>;

    VDockingPanesOnHost() = default;
    explicit VDockingPanesOnHost(QMainWindow *window) { SetWindow(window); }

    void SetWindow(QMainWindow *window)
    {
        // The host gets this object as its sink, so the object has to stay alive as long as the
        // host may notify it.
        m_host = new VDockingPaneHost(window);
        m_host->SetSink(this);
    }
    VDockingPaneHost *GetHost() const { return m_host; }
    void SetNotify(Notify notify) { m_notify = std::move(notify); }

    // Gives null for a null pane and for a pane of another class; the forwarding methods below
    // then pass that null to the host.
    static VDockingPane *Cast(VAbstractDockingPane *pane) { return dynamic_cast<VDockingPane *>(pane); }

    VAbstractDockingPane *FindPane(long id) const override
    {
        return dynamic_cast<VDockingPane *>(m_host->FindPane(id));
    }
    QList<VAbstractDockingPane *> GetPanes() const override
    {
        QList<VAbstractDockingPane *> panes;
        for (VDockPane *p : m_host->GetPanes()) {
            // Panes of the host that are not a VDockingPane are left out of the list.
            if (auto *d = dynamic_cast<VDockingPane *>(p))
                panes << d;
        }
        return panes;
    }
    // Only the width and height of rect are used; the place follows from the direction and the
    // neighbour. An icon set earlier for this id is applied now.
    VAbstractDockingPane *CreatePane(long id, const VDockingPaneRect &rect, int direction,
                                     VAbstractDockingPane *neighbour) override
    {
        VDockPane *pane = m_host->CreatePane(id, QSize(rect.Width(), rect.Height()), direction, Cast(neighbour));
        if (m_icons.contains(id))
            pane->SetIconID(m_icons.value(id));
        return dynamic_cast<VDockingPane *>(pane);
    }
    void ShowPane(VAbstractDockingPane *pane) override { m_host->ShowPane(Cast(pane)); }
    void ClosePane(VAbstractDockingPane *pane) override { m_host->ClosePane(Cast(pane)); }
    void DestroyPane(VAbstractDockingPane *pane) override { m_host->DestroyPane(Cast(pane)); }
    void DockPane(VAbstractDockingPane *pane, int direction) override { m_host->DockPane(Cast(pane), direction); }
    void AttachPane(VAbstractDockingPane *pane, VAbstractDockingPane *target) override
    {
        m_host->AttachPane(Cast(pane), Cast(target));
    }
    void SelectPane(VAbstractDockingPane *pane) override { m_host->SelectPane(Cast(pane)); }
    void FloatPane(VAbstractDockingPane *pane, const VDockingPaneRect &r) override
    {
        m_host->FloatPane(Cast(pane), QRect(r.left, r.top, r.Width(), r.Height()));
    }
    // The icon is remembered by pane id as well as applied, so it can be set before the pane
    // exists: SetPaneIcon(7, 301) takes effect when pane 7 is created. The entry is not removed by
    // DestroyPane, so a pane created again under the same id gets its icon back.
    void SetPaneIcon(long paneId, long iconId) override
    {
        m_icons.insert(paneId, iconId);
        if (VDockPane *pane = m_host->FindPane(paneId))
            pane->SetIconID(iconId);
    }
    void ToggleAutoHide(VAbstractDockingPane *pane) override { m_host->ToggleAutoHide(Cast(pane)); }
    void ToggleDocking(VAbstractDockingPane *pane) override { m_host->ToggleDocking(Cast(pane)); }
    VDockingPaneRect GetPaneRect(VAbstractDockingPane *pane) const override
    {
        VDockingPane *p = Cast(pane);
        if (!p)
            return {0, 0, 0, 0};
        const QRect g(p->mapToGlobal(QPoint(0, 0)), p->size());
        // QRect::right() is the last pixel inside, while this rectangle ends one past it. A pane
        // at x 100 with width 200 has right() 299 and gives 300 here.
        return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }
    bool IsPaneFloating(VAbstractDockingPane *pane) const override
    {
        VDockingPane *p = Cast(pane);
        return p && p->isFloating();
    }
    void LockUpdates() override { m_host->LockUpdates(); }
    void UnlockUpdates() override { m_host->UnlockUpdates(); }
    void SaveLayout(const QString &name, int version) override
    {
        VDockingPaneManagerLayout::Save(name, version, m_host->SaveState(version));
    }
    bool LoadLayout(const QString &name, int version) override
    {
        QByteArray state;
        // The state is restored only if it could be loaded; the result is false if either step
        // fails.
        return VDockingPaneManagerLayout::Load(name, version, state) && m_host->RestoreState(state, version);
    }
    VDockingPaneRect GetScreenRect() const override
    {
        QScreen *screen = m_host->GetWindow()->screen();
        // The available geometry leaves out areas such as task bars. The fixed size serves only
        // when the window has no screen.
        const QRect g = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }

    long OnDockPaneNotify(unsigned code, VDockPaneEvent &event) override
    {
        // Without a handler the event stays untouched and the answer is 0.
        if (!m_notify)
            return 0;
        VDockingPaneNotify data;
        data.pane = dynamic_cast<VDockingPane *>(event.pane);
        data.action = event.action;
        data.x = event.point.x();
        data.y = event.point.y();
        // A null point, which in Qt means both coordinates are 0, is reported as -1, -1 to mark
        // that there is no position.
        if (event.point.isNull())
            data.x = data.y = -1;
        const long answer = m_notify(code, data);
        // The handler's decision has to be copied back, since it worked on its own data and not on
        // the event.
        event.cancel = data.cancel;
        return answer;
    }

private:
    VDockingPaneHost *m_host = nullptr;
    Notify m_notify;
    QHash<long, long> m_icons;
};
