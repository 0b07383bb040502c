#pragma once
#include "VCmdTarget.h"

#include <QMainWindow>
#include <memory>

class VArchivi;
class VdbDatabase;
class VDockingPaneManagerWnd;
class VDockingPaneSection;
class QDockWidget;

// A host of the standard-category frames of one archive: the twenty
// subdivisions listed in a section pane, the first one shown with its
// category grid, attribute pane and filter pane. The archive is opened on
// the given job database; a person opens the other subdivisions from the
// list.
class DemoCategorieHost : public QMainWindow, public VCmdTarget {
    Q_OBJECT
public:
    DemoCategorieHost(VdbDatabase *database, long idArchivio);
    ~DemoCategorieHost() override;

    VArchivi *GetArchive() const { return m_archive.get(); }
    VDockingPaneManagerWnd *GetPaneManager() const { return m_pm.get(); }

    bool OnCmdMsg(int id, VCmdUI *update) override;

private:
    // The size it was made for, within the screen's free area.
    void FitToScreen();

    std::unique_ptr<VArchivi> m_archive;
    std::unique_ptr<VDockingPaneManagerWnd> m_pm;
    VDockingPaneSection *m_section = nullptr;
};
