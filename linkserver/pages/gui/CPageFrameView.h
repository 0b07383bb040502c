#pragma once
#include "lumolink_gui_export.h"
#include "VDockPaneSink.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class VDockPane;
class VDockPaneHost;

// The frame of a page family: its own docking panes, the database page on
// top (no caption) and the assigned-items page below (with a caption),
// neither closable nor floatable. Each page's window is made when its pane
// first shows.
class LUMOLINK_GUI_EXPORT CPageFrameView : public QMainWindow, public VDockPaneSink {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    CPageFrameView(long topPane, long bottomPane, const QString &bottomTitle, Factory top, Factory bottom,
                   QWidget *parent = nullptr);
    ~CPageFrameView() override;

    VDockPaneHost *GetPaneHost() const { return m_host; }
    VDockPane *GetPane(long id) const;
    // The window of a pane; null while it was not made.
    QWidget *GetPage(long id) const;
    long OnDockPaneNotify(unsigned code, VDockPaneEvent &event) override;

private:
    VDockPaneHost *m_host;
    long m_top;
    long m_bottom;
    Factory m_topFactory;
    Factory m_bottomFactory;
    QPointer<QWidget> m_topPage;
    QPointer<QWidget> m_bottomPage;
};
