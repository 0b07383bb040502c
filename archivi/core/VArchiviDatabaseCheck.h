#pragma once
#include "dedezov_export.h"

class VdbDatabase;
class VArchiviCheckProgress;

// Check procedure of archive databases, run by the database layer on every
// database it opens: brings the library's tables up to the schema
// "Dedezov", then lets every registered archive kind check its own tables
// and records in database properties which kinds the database supports.
// 1 after a full check or when there is nothing to check; 0 when the schema
// could not be brought up to date (no kind is then supported).
DEDEZOV_EXPORT int VArchiviDatabaseCheck(VdbDatabase *database);
DEDEZOV_EXPORT int VArchiviDatabaseCheck(VdbDatabase *database, VArchiviCheckProgress &progress);

// Step of the upgrade to version 20: revisions were numbered within the
// updates of an archive; they become numbered across the archive.
DEDEZOV_EXPORT bool VArchiviUpgradeV20(VdbDatabase *database, int phase);

// Order in which the kinds are checked: the registry of subjects first, the
// jobs last.
inline constexpr int kVArchiviCheckOrder[17] = {8, 0, 16, 1, 2, 3, 4, 5, 7, 12, 11, 9, 10, 13, 14, 15, 250};
