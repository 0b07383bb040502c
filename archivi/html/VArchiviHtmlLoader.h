#pragma once
#include "dedezov_export.h"
#include <QString>

// The HTML windows (the help viewer, the component wizards) stand on the
// web engine, a large set of libraries that every process linking them pays
// for at start. A program that shows such a window only now and then
// installs these stand-ins instead of linking the windows' library: the
// library is loaded from the program's folder when the first HTML window is
// asked for, and installs its windows in their place.
class DEDEZOV_EXPORT VArchiviHtmlLoader {
public:
    // The function the library exports to install its windows.
    static constexpr const char *InstallFunction = "VArchiviHtmlGuiPluginInstall";

    // Installs the stand-ins (once the application object exists).
    static void Install();
    // Loads the library and lets it install its windows; true when they are
    // in place. A library that cannot be loaded is logged.
    static bool Load();
    static bool IsLoaded();
    // The library beside the program.
    static QString LibraryPath();
};
