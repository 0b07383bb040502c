#pragma once
#include "toolkit_export.h"
#include <QMargins>
#include <QRect>
#include <QString>

// Where a resizable window was when it last closed, kept in the settings of
// the profile (section "WindowPlacement") under the window's name, such as
// "LumoserverN-CExportQSDlg", as "left,top,width,height,maximized".
class TOOLKIT_EXPORT VWindowPlacement {
public:
    QRect rect;
    bool maximized = false;

    static QString Section() { return QStringLiteral("WindowPlacement"); }

    // False, leaving placement alone, when nothing usable is stored.
    static bool Load(const QString &name, VWindowPlacement &placement);
    static bool Save(const QString &name, const VWindowPlacement &placement);

    static QString Format(const VWindowPlacement &placement);
    static bool Parse(const QString &text, VWindowPlacement &placement);

    // The rectangle made to fit the screen's available area: no larger than
    // the area, never smaller than the minimum, and moved inside it (a
    // screen that went away must not leave the window out of reach).
    static QRect Fit(const QRect &rect, const QRect &available, const QSize &minimum);
    // The same for a window whose frame (title bar and borders) lies
    // around rect: the frame too stays within the area.
    static QRect Fit(const QRect &rect, const QRect &available, const QMargins &frame, const QSize &minimum);
};
