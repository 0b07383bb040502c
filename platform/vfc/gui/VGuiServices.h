#pragma once
#include "vfc_gui_export.h"

// Puts the desktop's forms of the foundation services in place: message
// boxes for the prompt, progress dialogs, the system clipboard and drag and
// drop. A program with windows calls Install once its QApplication exists;
// Uninstall puts the headless forms back (before the application ends).
class VFC_GUI_EXPORT VGuiServices {
public:
    static void Install();
    static void Uninstall();
    // Whether a window can be seen: a desktop application on a real screen
    // (not the offscreen or minimal platforms).
    static bool HasVisibleDisplay();
};
