#pragma once
#include "dedezov_export.h"
#include "VMenuResource.h"

#include <QString>

class VResourceLanguage;
struct VDockingPaneFrameInfo;
struct VDockingPaneFramePaneInfo;

// The menu of a frame (or of one of its tab groups or nested frames), loaded
// from the frame's module to name its panes and groups.
class DEDEZOV_EXPORT VDockingPaneFrameName {
public:
    // Command whose name is a fixed library string, whatever the menu holds.
    static constexpr unsigned FilterPaneCommand = 49507;
    static constexpr int FilterPaneStringID = 48015;

    explicit VDockingPaneFrameName(const VDockingPaneFrameInfo *info = nullptr);

    // The menu named by the resource id of the description's head entry;
    // nothing when that id is 0.
    void Load(const VDockingPaneFrameInfo *info);
    // The menu named by the resource id of an entry (a group or nested frame).
    void Load(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry);
    bool IsLoaded() const { return m_loaded; }
    const VMenuResource &GetMenu() const { return m_menu; }

    // Name of a command: its menu text; for 0 the menu's first string up to
    // its tab. A literal "\n" in the text becomes a line break.
    QString GetName(unsigned commandId) const;
    QString GetName(const VDockingPaneFramePaneInfo *entry) const;

    // Name of entry number index of a frame table whose head names that
    // module and menu: the items of the menu's first popup numbered in order,
    // each popup's items right after it.
    static QString GetFrameTableName(const VResourceLanguage *module, int menuId, int index);
    // A frame title "Title<TAB>Layout" gives title and layout name; without a
    // tab both are the whole text.
    static void SplitTitle(const QString &text, QString *title, QString *layoutName);

private:
    void LoadMenu(const VResourceLanguage *module, int menuId);

    VMenuResource m_menu;
    bool m_loaded = false;
};
