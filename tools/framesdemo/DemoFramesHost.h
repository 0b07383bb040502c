#pragma once
#include "VCmdTarget.h"

#include <QMainWindow>
#include <memory>

class VDockingPaneFrameManager;
class VDockingPaneManagerWnd;
class VDockingPaneSection;
class QDockWidget;

// The demo host: a main window with the application's pane manager, the
// section control of the demo archive in a pane on the left, a menu with the
// pane menu control of the price-list frame, and a toolbar. Layouts are kept
// under the archive's layout name "Demo", so that a second host (the next
// start) finds them.
class DemoFramesHost : public QMainWindow, public VCmdTarget {
    Q_OBJECT
public:
    // sectionStyle: the section control's presentation (-1 the default).
    explicit DemoFramesHost(int sectionStyle = -1);
    ~DemoFramesHost() override;

    VDockingPaneManagerWnd *GetPaneManager() const { return m_pm.get(); }
    VDockingPaneFrameManager *GetArchive() const { return m_archive.get(); }
    VDockingPaneSection *GetSection() const { return m_section; }
    QDockWidget *GetSectionPane() const { return m_sectionPane; }

    bool OnCmdMsg(int id, VCmdUI *update) override;

private:
    std::unique_ptr<VDockingPaneFrameManager> m_archive;
    std::unique_ptr<VDockingPaneManagerWnd> m_pm;
    VDockingPaneSection *m_section = nullptr;
    QDockWidget *m_sectionPane = nullptr;
};
