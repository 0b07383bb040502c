#pragma once
#include "dedezov_html_gui_export.h"
#include "VDHtmlCommandTarget.h"
#include "VDockingPaneHelpViewModel.h"

#include <QWidget>

class QAction;
class QComboBox;
class VDHtmlView;
struct VRuntimeClass;

// The help pane next to an archive: a small toolbar (home, back, forward and
// the page chooser) over the help pages. A frame table names it in its help
// block; the frame builds it inside its help frame. The behaviour is
// VDockingPaneHelpViewModel's.
class DEDEZOV_HTML_GUI_EXPORT VDockingPaneHelpView : public QWidget {
    Q_OBJECT
public:
    static const VRuntimeClass Class;
    enum Command { HelpHome = 8197, HelpBack = 8198, HelpForward = 8199, HelpShow = 8201 };

    explicit VDockingPaneHelpView(QWidget *parent = nullptr);

    VDockingPaneHelpViewModel &Model() { return m_model; }
    VDHtmlView *View() const { return m_view; }
    QComboBox *Chooser() const { return m_chooser; }
    // Builds the home and shows it (the frame calls it once the pane exists).
    Q_INVOKABLE void OnInitialUpdate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateCommands();
    void SelectPageMode();
    // The receivers of the pages' command links, from the frame that made
    // the pane: "sezcmd" goes to that frame, "appcmd" to the application's
    // window that shows it (unless the program named another).
    void ConnectCommandTargets();

    VDockingPaneHelpViewModel m_model;
    VDHtmlCommandTarget m_section;
    VDHtmlView *m_view;
    QAction *m_home;
    QAction *m_back;
    QAction *m_forward;
    QComboBox *m_chooser;
    bool m_started = false;
};
