#pragma once
#include "VCmdTarget.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class VArchivi;
class VdbDatabase;
class VDockingPaneManagerWnd;
class VDockingPaneSection;
class DemoFramesHost;
class QDockWidget;
class QMenu;

// A host of the standard-category frames of one archive: the twenty
// subdivisions listed in a section pane, the first one shown with its
// category grid, attribute pane and filter pane. The archive is opened on
// the given job database; a person opens the other subdivisions from the
// list. Its menus open the library's windows that the suite's modules
// open: the archive wizards, the laws and markers summaries, the archive
// finder, the file of the standard chapters, the rights of the job's groups
// and users as a file, the options, and an archive's frames with the help
// pane.
class DemoCategorieHost : public QMainWindow, public VCmdTarget {
    Q_OBJECT
public:
    // Throws VException when the archive does not open.
    DemoCategorieHost(VdbDatabase *database, long idArchivio);
    ~DemoCategorieHost() override;

    VArchivi *GetArchive() const { return m_archive.get(); }
    VDockingPaneManagerWnd *GetPaneManager() const { return m_pm.get(); }

    bool OnCmdMsg(int id, VCmdUI *update) override;

private:
    // The size it was made for, within the screen's free area.
    void FitToScreen();
    void AddLibraryWindows(QMenu *tools, VdbDatabase *database);
    void Trova(VdbDatabase *database);
    void AddRights(QMenu *tools, VdbDatabase *database);
    // The rights of the job's groups and users, into (save) or from a file
    // the person picks; on a file database it says why there are none.
    void ExchangeRights(VdbDatabase *database, bool save);
    // The file picked in the dialog; empty when cancelled.
    QString PickRightsFile(bool save);
    void ShowFramesDemo();

    std::unique_ptr<VArchivi> m_archive;
    std::unique_ptr<VDockingPaneManagerWnd> m_pm;
    VDockingPaneSection *m_section = nullptr;
    QPointer<DemoFramesHost> m_framesDemo;
};
