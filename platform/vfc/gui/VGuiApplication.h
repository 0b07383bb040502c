#pragma once
#include "vfc_gui_export.h"

#include <QApplication>

// The application object of a program with windows. Every event passes
// here: a failure of the system that a window's handler let through (a
// click, a paint, a timer) stops at the handler it came out of, is told as
// a command's failure is (VCommand::LastStop: once in a while, never while
// one is up), and the program goes on.
class VFC_GUI_EXPORT VGuiApplication : public QApplication {
    Q_OBJECT
public:
    VGuiApplication(int &argc, char **argv);
    ~VGuiApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
};
