#pragma once
#include "dedezov_export.h"
#include <QString>

class VdbDatabase;

// Folder of the archive models: the setting "Program"/"SystemModels" when
// `system` is non-zero, else "Program"/"Models"; from the suite's
// configuration, else from the program's own profile; empty when unset.
DEDEZOV_EXPORT QString VArchiviGetModelsPath(int system);

// The database of reference data bank n (0 the maker's, 1 the user's): its
// connection "Program"/"BancaDati<n+1>" opened once through the open
// databases; the current database when no connection is set for it. May be
// null (a connection that cannot be opened).
DEDEZOV_EXPORT VdbDatabase *VArchiviGetBancaDatiDatabase(unsigned char bancaDati);

// The database a record from outside names by its identity
// (the connection text of a database reference): one the library has open, else a configured
// data bank (opened on demand); null for any other, which is not followed.
// The filters of the library use it for clipboard and drop records.
DEDEZOV_EXPORT VdbDatabase *VArchiviFindDatabase(const QString &identity);
