/*
 * A dialog embedded as a plain child widget that leaves three keys to its surroundings.
 */
#include "VDockingPaneDialog.h"

#include <QKeyEvent>

VDockingPaneDialog::VDockingPaneDialog(int templateId, QWidget *parent)
    : QDialog(parent, Qt::Widget)
    , m_templateId(templateId)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void VDockingPaneDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape belong to the window around the pane.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
