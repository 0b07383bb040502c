#pragma once
#include "dedezov_export.h"
#include <QString>

class VdbDatabase;

// Folder of the archive models: the setting "Program"/"SystemModels" when
// `system` is non-zero, else "Program"/"Models"; from the suite's
// configuration, else from the program's own profile; empty when unset.
DEDEZOV_EXPORT QString VArchiviGetModelsPath(int system);

// How many reference data banks the settings hold (0 the maker's, 1 the user's).
DEDEZOV_EXPORT unsigned char VArchiviGetMaxBancheDati();
// The stored connection text of reference data bank n ("Program"/"BancaDati<n+1>",
// else the older "IBancaDati<n+1>"); empty when none.
DEDEZOV_EXPORT QString VArchiviGetBancaDatiConnection(unsigned char bancaDati);
// Whether a connection text names a database of its own (a file for the
// embedded engine, a catalogue for a server).
DEDEZOV_EXPORT bool VArchiviIsBancaDatiSet(const QString &connection);
// 1 with n set when database is one of the reference data banks, else 0 (n = 0).
DEDEZOV_EXPORT int VArchiviIsDatabaseBancheDati(VdbDatabase *database, unsigned char &n);
// The example databases of the folders page ("Program"/"DatabaseEsempi", "...2").
DEDEZOV_EXPORT QString VArchiviGetDatabaseEsempi();
DEDEZOV_EXPORT QString VArchiviGetDatabaseEsempi2();

// The name a user knows reference data bank n by (0 the maker's, 1 the
// user's), the same in every window; "Banca dati <n+1>" for any other.
DEDEZOV_EXPORT QString VArchiviBancaDatiName(unsigned char bancaDati);

// The database of reference data bank n (0 the maker's, 1 the user's): its
// connection "Program"/"BancaDati<n+1>" opened once through the open
// databases; the current database when no connection is set for it. May be
// null (a connection that cannot be opened).
DEDEZOV_EXPORT VdbDatabase *VArchiviGetBancaDatiDatabase(unsigned char bancaDati);
// The same for a reader: a bank whose connection is set and cannot be
// opened (a file gone, unreadable or damaged, a server out of reach) throws
// the layer's VdbException with the reason instead of answering null.
DEDEZOV_EXPORT VdbDatabase *VArchiviOpenBancaDatiDatabase(unsigned char bancaDati);

// The database a record from outside names by its identity
// (the connection text of a database reference): one the library has open, else a configured
// data bank (opened on demand); null for any other, which is not followed.
// The filters of the library use it for clipboard and drop records.
DEDEZOV_EXPORT VdbDatabase *VArchiviFindDatabase(const QString &identity);
