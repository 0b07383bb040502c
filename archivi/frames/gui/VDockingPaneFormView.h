#pragma once
#include "dedezov_gui_export.h"

#include <QScrollArea>

// A form that lives in a docking pane: its controls on a page drawn in the
// face colour that scrolls when the pane is smaller than the form.
class DEDEZOV_GUI_EXPORT VDockingPaneFormView : public QScrollArea {
    Q_OBJECT
public:
    explicit VDockingPaneFormView(int templateId = 0, QWidget *parent = nullptr);
    int GetTemplateID() const { return m_templateId; }
    // The page the form's controls go on.
    QWidget *GetPage() const { return m_page; }

private:
    int m_templateId;
    QWidget *m_page;
};
