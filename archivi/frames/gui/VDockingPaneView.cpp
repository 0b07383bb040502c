/*
 * Switches a stack between a permanent message page and the current frame, which is held in a
 * QPointer so that a deleted frame reads as null.
 */
#include "VDockingPaneView.h"

#include <QLabel>

VDockingPaneView::VDockingPaneView(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("VDockingPaneView"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("view-message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAutoFillBackground(true);
    m_message->setBackgroundRole(QPalette::Mid);
    addWidget(m_message);
    setCurrentWidget(m_message);
}

void VDockingPaneView::SetFrame(QWidget *frame)
{
    // Nothing to do if the frame is already in front, or if null is passed while no frame is set.
    if (frame == m_frame && (!frame || currentWidget() == frame))
        return;
    if (m_frame && m_frame != frame)
        m_frame->hide();
    m_frame = frame;
    if (!frame) {
        setCurrentWidget(m_message);
        return;
    }
    if (indexOf(frame) < 0)
        addWidget(frame);
    frame->show();
    setCurrentWidget(frame);
}

void VDockingPaneView::Release(QWidget *frame)
{
    if (!frame)
        return;
    // removeWidget neither deletes the widget nor changes its parent. Releasing a page other than
    // the current frame leaves the display alone.
    if (indexOf(frame) >= 0)
        removeWidget(frame);
    if (m_frame == frame) {
        m_frame.clear();
        setCurrentWidget(m_message);
    }
}

void VDockingPaneView::SetMessage(const QString &text)
{
    m_message->setText(text);
    // While a frame is set, the new text waits on the hidden page.
    if (!m_frame)
        setCurrentWidget(m_message);
}

QString VDockingPaneView::GetMessage() const
{
    return m_message->text();
}
