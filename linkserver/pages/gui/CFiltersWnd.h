#pragma once
#include "lumolink_gui_export.h"
#include "CFilterPanes.h"

#include <QLabel>
#include <array>

class CAssignDataPages;
class VFilterView;

// The filter window of the article pages: four filter panes, one per
// family, stacked over a centred text; only the pane of the chosen archive
// type shows, sized to the whole window. The items, their filling and
// binding are CFilterPanes'.
class LUMOLINK_GUI_EXPORT CFiltersWnd : public QLabel {
    Q_OBJECT
public:
    explicit CFiltersWnd(QWidget *parent = nullptr);
    ~CFiltersWnd() override;

    // Creates the four panes for the pages they filter; the text shows while
    // no pane does. False without pages.
    bool Create(const QString &text, CAssignDataPages *pages);

    CFilterPanes &GetPanes() { return m_panes; }
    const CFilterPanes &GetPanes() const { return m_panes; }
    // A pane's window; null before Create.
    VFilterView *GetView(int pane) const;

    // What the site forwards.
    void FillFilterView(int archiveType) { m_panes.FillFilterView(archiveType); }
    void ShowFilterView(int archiveType) { m_panes.ShowFilterView(archiveType); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnShownPaneChanged(int pane);
    void Layout();

    CFilterPanes m_panes;
    std::array<VFilterView *, CFilterPanes::PaneCount> m_views{};
};
