/*
 * Sets up a frameless scroll area around one page widget.
 */
#include "VDockingPaneFormView.h"

VDockingPaneFormView::VDockingPaneFormView(int templateId, QWidget *parent)
    : QScrollArea(parent)
    , m_templateId(templateId)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setAutoFillBackground(true);
    m_page->setBackgroundRole(QPalette::Window);
    // The scroll area owns the page from here on.
    setWidget(m_page);
}
