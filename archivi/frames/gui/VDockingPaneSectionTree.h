#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneSection.h"

#include <QTreeWidget>

// The section control as a tree of the frame table: choosing an item shows
// its frame; a right click opens the context menu of the window that holds
// the panes.
class DEDEZOV_GUI_EXPORT VDockingPaneSectionTree : public QTreeWidget, public VDockingPaneSection {
    Q_OBJECT
public:
    explicit VDockingPaneSectionTree(QWidget *parent = nullptr);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;
    void Populate(VDockingPaneFrameManager *manager) override;
    void SelectSection(long id) override;
    void SelectSectionIndex(int position) override;
    int GetCountSection() const override;
    QList<ControlEntry> GetControlEntries() const override;
    QObject *GetSectionWnd() const override { return const_cast<VDockingPaneSectionTree *>(this); }
    VDockingPaneFrameManager *GetFrameManager() const { return m_manager; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnSelected(QTreeWidgetItem *item);
    QTreeWidgetItem *FindItem(long id) const;

    VDockingPaneFrameManager *m_manager = nullptr;
    bool m_populating = false;
};
