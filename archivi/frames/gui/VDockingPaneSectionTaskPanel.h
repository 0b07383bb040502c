#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionModel.h"
#include "VTaskPanel.h"

class QTimer;

// The section control as a task panel (the default presentation): a group
// per top-level entry of the frame table holding the links of its
// sub-frames and the commands of the frame's menu. Commands go to the
// command window (the window that holds the panes); menu items that open a
// menu pop it up beside themselves. While "SectionDragDrop" is on, dragging
// over a caption or a link switches frames, so that something can be
// dropped on another frame.
class DEDEZOV_GUI_EXPORT VDockingPaneSectionTaskPanel : public VTaskPanel, public VDockingPaneSection {
    Q_OBJECT
public:
    explicit VDockingPaneSectionTaskPanel(QWidget *parent = nullptr);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;
    void Populate(VDockingPaneFrameManager *manager) override;
    void SelectSection(long id) override;
    void SelectSectionIndex(int position) override;
    int GetCountSection() const override { return Model().GetGroupCount(); }
    QList<ControlEntry> GetControlEntries() const override;
    QObject *GetSectionWnd() const override { return const_cast<VDockingPaneSectionTaskPanel *>(this); }
    long GetSelectedSubFrame(long groupId) const;
    // Asks the command window for the state of the active groups' commands.
    void UpdateCommandUI();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    struct GroupData {
        const VDockingPaneFrameManagerInfo *entry = nullptr;
        VDockingPaneSectionModel::GroupFill fill;
        long selectedSubFrame = 0;
    };
    bool Pressed(int group, int item);
    void Fill(int group, const VDockingPaneFrameManagerInfo *from);
    void ShowSubFrame(int group, long id);
    QWidget *CommandWindow() const;
    void PopupMenu(int group, int item);

    VDockingPaneFrameManager *m_manager = nullptr;
    QList<GroupData> m_groups;
    bool m_selecting = false;
    QTimer *m_idle;
};
