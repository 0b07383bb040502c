#pragma once
#include "toolkit_export.h"
#include <QString>

// F11 and F12 held while a command is chosen: the command is not run; its
// link text goes to the clipboard instead, for the help pages that link to
// commands ("quarzel:sezcmd(<id>)" with F12, alone or with F11;
// "quarzel:appcmd(<id>)" with F11). The widget layer tells the key state.
class TOOLKIT_EXPORT VCommandKeyState {
public:
    static void SetKeyDown(int key, bool down);
    static void Reset();
    static bool IsF11Down();
    static bool IsF12Down();
    // True while one of the keys is held.
    static bool IsLinkMode() { return IsF11Down() || IsF12Down(); }
    // The link text of the command; empty while no key is held.
    static QString LinkText(int commandId);

    static constexpr int KeyF11 = 0x0100003a; // Qt::Key_F11
    static constexpr int KeyF12 = 0x0100003b; // Qt::Key_F12
};
