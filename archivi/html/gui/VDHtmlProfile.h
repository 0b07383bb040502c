#pragma once
#include "dedezov_html_gui_export.h"

class QWebEngineProfile;

// The browser profile of the program's HTML windows: kept in memory (nothing
// is stored in the user's home), every request checked against the
// program's addresses (VDHtmlUrlPolicy) and refused otherwise, and the
// command scheme known to the engine so that its links reach the windows
// (which cancel them) instead of the desktop.
class DEDEZOV_HTML_GUI_EXPORT VDHtmlProfile {
public:
    static QWebEngineProfile *Get();
    // The script every page gets in the program's own world: the channel to
    // the window, element clicks and focus losses, and forms posted to a
    // command link.
    static QString BridgeScript();
    // The script world that sees the channel; the pages' own scripts run in
    // another and cannot reach it.
    static constexpr unsigned World = 1; // QWebEngineScript::ApplicationWorld
};
