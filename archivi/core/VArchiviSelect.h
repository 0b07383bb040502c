#pragma once
#include "dedezov_export.h"
#include <QList>
#include <functional>

class VdbDatabase;

// The archive choice of the archive browser: the user picks (or, with
// create, makes) an archive of one of the allowed kinds in the database.
// Answers the archive's id, 0 when the database is not open, the user
// cancels or no browser is installed.
DEDEZOV_EXPORT long VArchiviSelect(VdbDatabase *database, int create, const QList<int> &types);

// The browser installs itself here (tests install a scripted choice).
using VArchiviSelectDialog = std::function<long(VdbDatabase *, int, const QList<int> &)>;
DEDEZOV_EXPORT void VArchiviSetSelectDialog(VArchiviSelectDialog dialog);
