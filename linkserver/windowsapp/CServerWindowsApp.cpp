#include "CServerWindowsApp.h"

#include <QApplication>

namespace {

LumoServerFailureHandler s_onFailure = nullptr;

// Every event of the program passes here: a failure that a window's handler
// (a click, a timer, a call's event) let through stops at the handler it
// came out of, and the program, with every call it serves, goes on.
class CServerWindowsApp : public QApplication {
public:
    CServerWindowsApp(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (s_onFailure && s_onFailure())
                return true;
            throw;
        }
    }
};

} // namespace

QCoreApplication *LumoServerWindowsApplication(int &argc, char **argv)
{
    return new CServerWindowsApp(argc, argv);
}

void LumoServerWindowsOnFailure(LumoServerFailureHandler handler)
{
    s_onFailure = handler;
}
