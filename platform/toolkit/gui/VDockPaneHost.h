#pragma once
#include "toolkit_gui_export.h"
#include "VAutoHideModel.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QMainWindow;
class QTabBar;
class QToolBar;
class VAutoHidePanel;
class VDockPane;
class VDockPaneSink;
struct VDockPaneEvent;

// The docking panes of one QMainWindow: panes by id created beside the
// client area or a neighbour, tabbed together, floated, closed and shown
// again, hidden away on an edge (auto-hide), and the whole arrangement saved
// and restored as bytes. The owner (VDockPaneSink) hears what happens: a
// pane that needs its window (windows are made lazily, when a pane is first
// shown), closes, is clicked with the right button, moved or activated.
//
// Directions: 0 left, 1 right, 2 top, 3 bottom.
class TOOLKIT_GUI_EXPORT VDockPaneHost : public QObject {
    Q_OBJECT
public:
    explicit VDockPaneHost(QMainWindow *window);
    ~VDockPaneHost() override;

    QMainWindow *GetWindow() const { return m_window; }
    void SetSink(VDockPaneSink *sink) { m_sink = sink; }
    long Notify(unsigned code, VDockPaneEvent &event);

    VDockPane *CreatePane(long id, const QSize &size, int direction, VDockPane *neighbour = nullptr);
    VDockPane *FindPane(long id) const;
    QList<VDockPane *> GetPanes() const;
    void ShowPane(VDockPane *pane);
    void ClosePane(VDockPane *pane);
    void DestroyPane(VDockPane *pane);
    void DestroyPanes();
    void DockPane(VDockPane *pane, int direction);
    // Tabs pane together with target.
    void AttachPane(VDockPane *pane, VDockPane *target);
    // Brings a tabbed pane to the front.
    void SelectPane(VDockPane *pane);
    void FloatPane(VDockPane *pane, const QRect &screenRect);
    void ToggleDocking(VDockPane *pane);
    void ToggleAutoHide(VDockPane *pane);
    bool IsAutoHidden(const VDockPane *pane) const;
    // Slides an auto-hidden pane out (or back).
    void SlideOut(VDockPane *pane);
    void SlideIn();
    long GetSlidOutPane() const { return m_autoHide.OpenPane(); }
    VDockPane *GetActivePane() const { return m_active; }

    // Without a client the panes fill the window.
    void SetClientHidden(bool hidden);
    void LockUpdates();
    void UnlockUpdates();

    QByteArray SaveState(int version) const;
    // False, changing nothing, when the bytes are no arrangement of that
    // version. Panes the arrangement names that do not exist are created
    // (their windows are asked for when they show).
    bool RestoreState(const QByteArray &state, int version);

    // Slide time of auto-hidden panes; 0 slides at once.
    static void SetAnimationDuration(int ms);

    // Called by a pane whose window leaves it.
    void ContentLeaving(VDockPane *pane);

signals:
    void autoHideSlid(long id, bool out);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A new pane object; a subclass of the host makes panes of its own kind.
    virtual VDockPane *MakePane(long id);

private:
    friend class VDockPane;
    void ForgetPane(VDockPane *pane);
    void EnsureContent(VDockPane *pane);
    VDockPane *NewPane(long id);
    void WatchTabBars();
    VDockPane *PaneOfTab(QTabBar *bar, int index) const;
    void OnFocusChanged(QWidget *old, QWidget *now);
    QToolBar *EdgeBar(VAutoHideModel::Edge edge);
    void AddTab(VDockPane *pane, VAutoHideModel::Edge edge);
    void RemoveTab(long id);
    void Unpin(VDockPane *pane);
    QRect SlideArea() const;
    QRect SlideRect(VDockPane *pane, bool out) const;
    void FinishSlideIn(long id);

    QMainWindow *m_window;
    VDockPaneSink *m_sink = nullptr;
    QList<QPointer<VDockPane>> m_panes;
    QPointer<VDockPane> m_active;
    VAutoHideModel m_autoHide;
    QToolBar *m_edgeBars[4] = {};
    VAutoHidePanel *m_panel = nullptr;
    int m_locks = 0;
    bool m_sliding = false;
};
