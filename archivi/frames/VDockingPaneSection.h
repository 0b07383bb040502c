#pragma once
#include "dedezov_export.h"
#include "VSinkClient.h"

#include <QList>
#include <QString>

class QObject;
class VDockingPaneFrameManager;

// The navigation list of an archive window (tree, task panel or shortcut bar
// in the widget layer): it lists the frames of a manager's table and shows the
// frame chosen through the manager. The archive tells it of component
// changes as a notification client, so that it rebuilds its list.
class DEDEZOV_EXPORT VDockingPaneSection : public VSinkClient {
public:
    // Styles of the section control: 0 tree, 2 shortcut bar, any other value
    // task panel.
    enum { StyleTree = 0, StyleTaskPanel = 1, StyleShortcutBar = 2 };

    // An item of the control as a command-bar entry (CreateControls).
    struct ControlEntry {
        long id = 0;
        QString caption;
        bool checked = false;
        QList<ControlEntry> children; // an item with children is a popup
    };

    ~VDockingPaneSection() override;

    // Default style of the section controls created later (set once at
    // start-up from the settings).
    static void SetStyle(int nStyle);
    static int GetStyle();
    // The control kind a style value stands for (unknown values: task panel).
    static int GetControlKind(int nStyle);
    // Whether dragging over the task panel switches frames: the setting
    // "Settings"/"SectionDragDrop", read once and kept.
    static int IsSectionDragDrop();
    static void SetSectionDragDrop(int on);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;
    // Binds the list to a manager (null unbinds) and rebuilds it.
    virtual void Populate(VDockingPaneFrameManager *manager) = 0;
    // Selects the entry with that frame id and shows its frame.
    virtual void SelectSection(long id) = 0;
    virtual void SelectSectionIndex(int) {}
    virtual int GetCountSection() const { return 0; }
    virtual QList<ControlEntry> GetControlEntries() const { return {}; }
    virtual QObject *GetSectionWnd() const { return nullptr; }
};
