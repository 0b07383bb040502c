#pragma once
#include "dedezov_export.h"
#include "VDockingPaneFrameInfo.h"

#include <QString>

class QObject;
class VDockingPaneFrameManager;
class VDockingPaneFrameModel;
class VDockingPanePanes;
class VResourceLanguage;
struct VDockingPaneFramePaneInfo;

// What every frame window is, without its widgets: its description (the
// module of its resources, its first entry, its menu permissions), its title
// and layout name from its menu, its own panes once it has any, and the
// saving and loading of their arrangement under a name unique per archive
// and frame. The docking-pane frame, its nested frames and its help frame
// are all of this kind.
class DEDEZOV_EXPORT VDockingPaneFrameBaseModel {
public:
    // Entries that close a nested frame and a help frame.
    enum { EndNestedFrame = 6, EndHelpFrame = 11 };

    VDockingPaneFrameBaseModel();
    virtual ~VDockingPaneFrameBaseModel();
    VDockingPaneFrameBaseModel(const VDockingPaneFrameBaseModel &) = delete;
    VDockingPaneFrameBaseModel &operator=(const VDockingPaneFrameBaseModel &) = delete;

    // Copies the three words of the description and names the docking-pane
    // frame this frame belongs to (itself for a docking-pane frame).
    void SetDescription(const VDockingPaneFrameInfo &info, VDockingPaneFrameModel *mainPaneFrame);
    const VDockingPaneFrameInfo &GetDescription() const { return m_info; }
    const VResourceLanguage *GetResourceLanguage() const { return m_info.pResourceLanguage; }
    VDockingPaneFramePaneInfo *GetFirstEntry() const { return m_info.pPaneInfo; }
    VDockingPaneFrameModel *GetMainPaneFrame() const { return m_mainPaneFrame; }
    // The resource id of the frame: word 10 of its first entry.
    int GetResource() const;
    int IsSubFrame() const;
    int EndLoopType() const;
    int IsEndLoop(const VDockingPaneFramePaneInfo *entry) const;

    // The title, and the layout name after a tab in it (the title itself
    // when it holds none).
    void SetTitle(const QString &text);
    const QString &GetTitle() const { return m_title; }
    const QString &GetLayoutName() const { return m_layoutName; }
    // The title from the first string of the frame's menu (empty when none).
    void LoadTitle();

    // The manager of a docking-pane frame; null for the others.
    virtual VDockingPaneFrameManager *GetFrameManager() const { return nullptr; }
    // The frame's own panes; null until it has a pane manager.
    VDockingPanePanes *GetPanes() const { return m_panes; }
    void SetPanes(VDockingPanePanes *panes) { m_panes = panes; }

    // The name the panes' arrangement is stored under: the archive's layout
    // name and "-" (a docking-pane frame), else the docking-pane frame's
    // layout name and "-" (a nested frame), then the frame's own.
    QString GetPaneLayoutName() const;
    // Stores the arrangement, unless it was stored on hiding and not loaded
    // since; with hide, also closes the panes and hides the command bars.
    void SaveLayout(int hide, int version);
    void LoadLayout(int version);
    bool IsLayoutSaved() const { return m_layoutSaved; }

    // The window that the frame's messages go to: its active view.
    virtual long SendMainViewMessage(unsigned message, long wParam, void *lParam);
    virtual QObject *GetActiveView() const { return m_activeView; }
    void SetActiveView(QObject *view) { m_activeView = view; }

protected:
    // Widget parts the logic calls.
    virtual void HideCommandBars() {}
    virtual void RecalcLayout() {}

private:
    VDockingPaneFrameInfo m_info{nullptr, nullptr, nullptr};
    VDockingPaneFrameModel *m_mainPaneFrame = nullptr;
    VDockingPanePanes *m_panes = nullptr;
    QObject *m_activeView = nullptr;
    bool m_layoutSaved = true;
    QString m_title;
    QString m_layoutName;
};
