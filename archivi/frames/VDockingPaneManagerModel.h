#pragma once
#include "dedezov_export.h"
#include "VAbstractDockingPaneManager.h"

#include <QList>

class VDockingPaneFrameManager;

// The application's pane manager without its widgets: a view area that
// shows one frame, frames shown as panes around it, frames kept beside the
// area because they were locked when another frame took it, and the
// arrangement of those frame panes stored per archive type, frame and
// layout version ("<layout name>-<frame id>-v<version>") or, when none is
// stored, built from the frame's link entries.
//
// The widget layer supplies the panes (VDockingPanePanes), the view that
// shows a frame or a message, and the frame windows.
class DEDEZOV_EXPORT VDockingPaneManagerModel : public VAbstractDockingPaneManager {
public:
    // Ids below this are frames shown as panes.
    static constexpr long FirstPlainPaneID = 1000;

    // A frame pane kept while the frames switch.
    struct ShowFrameInfo {
        VDockingPaneRect rect{0, 0, 0, 0};
        bool floating = false;
        long id = 0;
    };

    VDockingPaneManagerModel();
    ~VDockingPaneManagerModel() override;

    void AttachFrameManager(VDockingPaneFrameManager *manager) override;
    void DetachFrameManager(VDockingPaneFrameManager *manager) override;
    const QList<VDockingPaneFrameManager *> &GetFrameManagers() const { return m_managers; }
    // Every attached manager lets go of this pane manager (its end).
    void DetachAll();

    VAbstractDockingPaneFrame *GetViewFrame() const override { return m_viewFrame; }
    void SetViewFrame(VAbstractDockingPaneFrame *frame) override;
    void SetViewMessage(const QString &text) override;
    VAbstractDockingPaneFrame *GetActiveDockingPaneFrame() const override { return m_activeFrame; }
    void SetActiveFrame(VAbstractDockingPaneFrame *frame) override { m_activeFrame = frame; }
    void ForgetFrame(VAbstractDockingPaneFrame *frame) override;
    const QList<long> &GetLockedFrames() const { return m_locked; }

    // The key of the arrangement around the view frame; empty without one.
    QString GetFrameLayoutKey() const;
    void OnLoadLayout();
    void OnSaveLayout();
    // The frame panes of the view frame's links, when nothing is stored.
    void CreateDefaultPanes();

    // Nearest edge within 20 pixels: top, bottom, left, right; a later edge
    // wins only when strictly nearer. inside: the point must be in the
    // rectangle and the distances count inwards. Directions 2, 3, 0, 1.
    static bool CanPaneDock(int &direction, const VDockingPaneRect &rect, int x, int y, bool inside);

protected:
    // The view: shows the frame's window (null: nothing), or a text.
    virtual void ShowInView(VAbstractDockingPaneFrame *frame) = 0;
    virtual void ShowViewText(const QString &text) = 0;
    virtual void FocusView() {}
    virtual void RecalcFloatingFrames() {}

private:
    void DestroyFrames();
    void CheckFrames();
    QList<ShowFrameInfo> CollectLocked();

    VAbstractDockingPaneFrame *m_viewFrame = nullptr;
    VAbstractDockingPaneFrame *m_activeFrame = nullptr;
    QList<VDockingPaneFrameManager *> m_managers;
    QList<long> m_locked;
};
