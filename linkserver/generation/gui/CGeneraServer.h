#pragma once
#include "lumolink_gui_export.h"

struct CServerOperations;

// The four generation dialogs as the automation server runs them, and the
// archive choice they pick their target with.
class LUMOLINK_GUI_EXPORT CGeneraServer {
public:
    // Gives the operations the dialogs of GeneraCmpCnt, GeneraSic,
    // GeneraCap and GeneraMan; without windows (no display) each answers 0.
    static void Install(CServerOperations &operations);
};
