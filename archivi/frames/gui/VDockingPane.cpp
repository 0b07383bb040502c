/*
 * Places a frame's window in a toolkit dock pane and cleans up its title.
 */
#include "VDockingPane.h"

#include "VAbstractDockingPaneFrame.h"

#include <QWidget>

VDockingPane::VDockingPane(long id, VDockPaneHost *host, QWidget *parent)
    : VDockPane(id, host, parent)
{
}

void VDockingPane::AttachFrame(VAbstractDockingPaneFrame *frame)
{
    // A frame that is not a QObject gives null, which AttachWindow ignores like any object that is
    // not a widget.
    AttachWindow(dynamic_cast<QObject *>(frame));
}

void VDockingPane::AttachWindow(QObject *window)
{
    if (auto *widget = qobject_cast<QWidget *>(window)) {
        // The window goes back to where it came from when it leaves the pane.
        SetContentHome(widget->parentWidget());
        AttachContent(widget);
    }
}

void VDockingPane::DetachFrame()
{
    DetachContent();
}

void VDockingPane::SetTitle(const QString &title)
{
    QString plain;
    for (qsizetype i = 0; i < title.size(); ++i) {
        // Skips the mark and keeps the next character: "&File" becomes "File", "A&&B" becomes
        // "A&B".
        if (title.at(i) == u'&' && i + 1 < title.size())
            ++i;
        plain += title.at(i);
    }
    VDockPane::SetTitle(plain.section(u'\t', 0, 0));
}
