#pragma once
#include "vfc_export.h"

#include <QString>

// The user's own folders, as the program offers them to start in.
class VFC_EXPORT VUserFolders {
public:
    // The user's documents folder when there is one, else the home folder.
    static QString Documents();
};
