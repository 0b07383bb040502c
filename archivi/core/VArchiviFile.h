#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

class VArchivi;

// Archives that live in a database file of their own (file-oriented
// archives). The library does not offer them itself: VArchiviGetFileOriented
// always answers 0; the modules may still call the file functions.

DEDEZOV_EXPORT int VArchiviGetFileOriented();
// Keeps the choice and writes it to the settings (nothing reads it back).
DEDEZOV_EXPORT void VArchiviSetFileOriented(int fileOriented);
// Type code of a file by its extension: 17 for an empty path, 255 for a path
// without extension or of no kind that allows files.
DEDEZOV_EXPORT int VArchiviFileGetType(const QString &path);
// Filter text of a file dialog: every kind that allows files ("all archives"
// first) when types is empty or starts with 255, else the kinds given.
DEDEZOV_EXPORT QString VArchiviFileGetFilter(int allFiles, const QList<int> &types);
// Opens the archive held by a database file (its first row, or the first of
// that type); null when none. type 255 takes the type from the path.
DEDEZOV_EXPORT VArchivi *VArchiviFileOpen(const QString &path, int reference, int type);
