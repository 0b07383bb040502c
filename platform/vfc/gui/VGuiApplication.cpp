/*
 * Passes each event on to Qt and catches what its handlers throw.
 */
#include "VGuiApplication.h"

#include "VCommand.h"

VGuiApplication::VGuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}

VGuiApplication::~VGuiApplication() = default;

bool VGuiApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // True counts the event as handled; otherwise the same exception goes on to the caller.
        if (VCommand::LastStop())
            return true;
        throw;
    }
}
