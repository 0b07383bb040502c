#pragma once
#include "toolkit_gui_export.h"
#include <QObject>

// Watches F11 and F12 for the whole application, so that choosing a command
// while one is held yields its link text (VCommandKeyState). Installed once
// with the application; a window that loses the focus forgets the keys, as
// their release may go elsewhere.
class TOOLKIT_GUI_EXPORT VCommandKeyFilter : public QObject {
    Q_OBJECT
public:
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
