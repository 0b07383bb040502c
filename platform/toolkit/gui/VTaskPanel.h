#pragma once
#include "toolkit_gui_export.h"
#include "VTaskPanelModel.h"

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

// The task panel: groups with a caption that expands or collapses them, and
// their links, texts and separators, over a VTaskPanelModel (rebuilt when it
// changes). A press of the left button on a caption or an item goes to the
// press handler first; when the handler does not take it, a caption expands
// or collapses its group. Widgets are named "group<id>" and
// "group<id>-item<n>".
class TOOLKIT_GUI_EXPORT VTaskPanel : public QScrollArea {
    Q_OBJECT
public:
    // item -1: the group's caption. True when the press was taken.
    using PressHandler = std::function<bool(int group, int item)>;

    explicit VTaskPanel(QWidget *parent = nullptr);

    VTaskPanelModel &Model() { return m_model; }
    const VTaskPanelModel &Model() const { return m_model; }
    void SetPressHandler(PressHandler handler) { m_press = std::move(handler); }
    QWidget *GetItemWidget(int group, int item) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Rebuild();
    QWidget *MakeGroup(int index);
    void Pressed(int group, int item);

    VTaskPanelModel m_model;
    PressHandler m_press;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
