#pragma once
#include "dedezov_export.h"
#include <QString>
#include <functional>

class VdbDatabase;

// The database that a record from outside (a clipboard or drop record) names
// by its identity: used only when it is already open or configured as a
// data bank; any other identity is ignored (null). The archive core installs
// the finder at start-up; without one no outside database is used.
using VFilterDatabaseFinder = std::function<VdbDatabase *(const QString &identity)>;
DEDEZOV_EXPORT void VFilterSetDatabaseFinder(VFilterDatabaseFinder finder);
DEDEZOV_EXPORT VFilterDatabaseFinder VFilterGetDatabaseFinder();
DEDEZOV_EXPORT VdbDatabase *VFilterFindDatabase(const QString &identity);
