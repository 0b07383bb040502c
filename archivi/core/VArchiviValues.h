#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchiviTable;
class VdbDatabase;

// Single values of a catalogue row (table Dedezov). Readers give their
// default (0, empty) when the row is missing or the database fails; writers
// swallow failures of the database layer.

DEDEZOV_EXPORT double VArchiviGetImporto(VdbDatabase &database, long id);
// The amount is stored as the exact double, not as a rounded text.
DEDEZOV_EXPORT void VArchiviSetImporto(VdbDatabase &database, long id, double importo);
DEDEZOV_EXPORT void VArchiviSetImportoDiff(VdbDatabase &database, long id, double diff);

DEDEZOV_EXPORT QString VArchiviGetNota(VdbDatabase &database, long id);
DEDEZOV_EXPORT void VArchiviSetNota(VdbDatabase &database, long id, const QString &nota);

// Id of the unique archive of that kind and name; 0 when none. The name is
// matched exactly as typed. With `create` a missing one is made through the
// installed creator (the archive object installs it), which answers its id.
DEDEZOV_EXPORT long VArchiviUniqueId(VdbDatabase *database, const QString &name, unsigned char type, int create = 0);
using VArchiviUniqueCreator = long (*)(VdbDatabase *database, const QString &name, unsigned char type);
DEDEZOV_EXPORT void VArchiviSetUniqueCreator(VArchiviUniqueCreator creator);

// Stores the model an archive was made from: the path relative to one of the
// model folders (else as given), without extension; null for an empty text.
// 0 without an open database or with id 0, else 1.
DEDEZOV_EXPORT int VArchiviSetModello(VdbDatabase *database, long id, const QString &modello);

// Id of the job that holds the archive: the row itself or its nearest
// ancestor of type 250 with the job flag; 0 when none.
DEDEZOV_EXPORT long VArchiviGetLavoro(VdbDatabase *database, long id);
// The same on a loaded catalogue; 0 for a null or closed catalogue or id 0.
DEDEZOV_EXPORT long VArchiviGetLavoro(VArchiviTable *table, long id);
