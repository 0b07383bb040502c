/*
 * Gives a dialog the wizard colours at construction and sets the title font on its first show,
 * when the controls exist.
 */
#include "VDockingPaneWizardDialog.h"

#include <QPalette>

VDockingPaneWizardDialog::VDockingPaneWizardDialog(QWidget *parent, const QString &titleControl)
    : VResizableDialog(parent), m_titleControl(titleControl)
{
    // The window colour behind the dialog and every control that draws no
    // background of its own.
    QPalette look = palette();
    look.setColor(QPalette::Window, look.color(QPalette::Base));
    setPalette(look);
    setAutoFillBackground(true);
}

QFont VDockingPaneWizardDialog::TitleFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

void VDockingPaneWizardDialog::OnInitDialog()
{
    if (m_titleControl.isEmpty())
        return;
    // Searches all descendants; an unknown name changes no font. An override that doesn't call
    // this method loses the title font.
    if (auto *title = findChild<QWidget *>(m_titleControl))
        title->setFont(TitleFont());
}

void VDockingPaneWizardDialog::showEvent(QShowEvent *event)
{
    // Show events recur, so the flag limits the set-up to the first one.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    VResizableDialog::showEvent(event);
}
