/*
 * Wraps an HTML dialog in a resizable window, connecting its view and starting the page load
 * during construction.
 */
#include "VDHtmlDialogWnd.h"
#include "VDHtmlView.h"

#include "VDHtmlDialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

VDHtmlDialogWnd::VDHtmlDialogWnd(VDHtmlDialog *dialog, QWidget *parent) : QDialog(parent), m_view(new VDHtmlView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("htmlView"));
    // Attached before Navigate, so the dialog is in place when the load reports back.
    m_view->SetDialog(dialog);
    setSizeGripEnabled(true);
    resize(560, 420);
    if (dialog && !dialog->GetHtmlUrl().isEmpty())
        m_view->Navigate(dialog->GetHtmlUrl());
    m_view->setFocus();
}

void VDHtmlDialogWnd::keyPressEvent(QKeyEvent *event)
{
    // QDialog itself would reject on Escape and press a default button on Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
