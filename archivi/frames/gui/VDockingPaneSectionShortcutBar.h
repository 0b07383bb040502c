#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneSection.h"
#include "VShortcutBar.h"

// The section control as a shortcut bar: one item per frame of the table.
// It does not follow component changes (OnSinkUpdate does nothing).
class DEDEZOV_GUI_EXPORT VDockingPaneSectionShortcutBar : public VShortcutBar, public VDockingPaneSection {
    Q_OBJECT
public:
    explicit VDockingPaneSectionShortcutBar(QWidget *parent = nullptr);

    void Populate(VDockingPaneFrameManager *manager) override;
    void SelectSection(long id) override;
    void SelectSectionIndex(int position) override;
    int GetCountSection() const override;
    QList<ControlEntry> GetControlEntries() const override;
    QObject *GetSectionWnd() const override { return const_cast<VDockingPaneSectionShortcutBar *>(this); }

private:
    void Show(long id);

    VDockingPaneFrameManager *m_manager = nullptr;
};
