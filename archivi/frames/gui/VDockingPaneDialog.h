#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

// A dialog that lives in a docking pane: drawn in the face colour, resized
// with its pane, and never closed by Enter or Escape.
class DEDEZOV_GUI_EXPORT VDockingPaneDialog : public QDialog {
    Q_OBJECT
public:
    explicit VDockingPaneDialog(int templateId = 0, QWidget *parent = nullptr);
    int GetTemplateID() const { return m_templateId; }

    void accept() override {}
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_templateId;
};
