#pragma once
#include "dedezov_gui_export.h"
#include "VResizableDialog.h"

#include <QFont>
#include <QString>

// A resizable dialog with the look of the HTML wizards, for the modules'
// own wizard-like dialogs: its background and that of its controls is the
// window colour, and the control named as title (by object name) gets the
// wizards' title font. It needs no web engine, so it lives with the frames.
class DEDEZOV_GUI_EXPORT VDockingPaneWizardDialog : public VResizableDialog {
    Q_OBJECT
public:
    explicit VDockingPaneWizardDialog(QWidget *parent = nullptr, const QString &titleControl = {});

    // The control that shows the title (empty: none); takes effect when the
    // dialog is first shown.
    void SetTitle(const QString &titleControl) { m_titleControl = titleControl; }
    const QString &GetTitle() const { return m_titleControl; }

    // The wizards' title font: Verdana, 18 pixels, bold.
    static QFont TitleFont();

protected:
    // The dialog's set-up once its controls exist (on the first show).
    virtual void OnInitDialog();
    void showEvent(QShowEvent *event) override;

private:
    QString m_titleControl;
    bool m_initialised = false;
};
