#pragma once
#include "toolkit_export.h"
#include <QList>

// The process-wide paint theme of docking panes. Pane managers (the widgets
// that host docking panes) derive from this class: each one learns the theme
// when it is created and again whenever SetTheme changes it.
class TOOLKIT_EXPORT VDockingPaneManager {
public:
    VDockingPaneManager();
    virtual ~VDockingPaneManager();
    VDockingPaneManager(const VDockingPaneManager &) = delete;
    VDockingPaneManager &operator=(const VDockingPaneManager &) = delete;

    // Remembers the theme for managers created later and applies it at once
    // to every existing manager.
    static void SetTheme(int nTheme);
    static int GetTheme();

    // The theme this manager paints with.
    int GetCurrentTheme() const { return m_nTheme; }

protected:
    // Called when the theme changes; a widget repaints its panes here.
    virtual void OnThemeChanged(int nTheme);

private:
    static QList<VDockingPaneManager *> &Managers();
    int m_nTheme;
};
