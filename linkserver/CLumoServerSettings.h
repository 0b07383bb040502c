#pragma once
#include "lumolink_export.h"
#include <QString>

class QSettings;

// The program's settings of section "Settings", with their defaults in one
// place. The program only reads them.
struct LUMOLINK_EXPORT CLumoServerSettings {
    QString strLanguage = QStringLiteral("IT");
    int nDockingPaneThemeStyle15 = 1;
    int nSectionStyle = 1;

    // Reads section "Settings" of a profile; a missing or unreadable value
    // keeps its default.
    static CLumoServerSettings Read(QSettings &profile);

    // Docking-pane paint theme of a DockingPaneThemeStyle15 index (3 when the
    // index is out of the table).
    static int ThemeFromSetting(int nIndex);
};
