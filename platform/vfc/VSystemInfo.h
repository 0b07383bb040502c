#pragma once
#include "vfc_export.h"

// Facts about the running program that libraries ask for.
class VFC_EXPORT VSystemInfo {
public:
    // Configurator mode: the program runs for whoever sets an installation
    // up (connections of outside databases are then asked and stored). Set
    // once at start from the program's switches.
    static bool IsConfigurator();
    static void SetConfigurator(bool configurator);
};
