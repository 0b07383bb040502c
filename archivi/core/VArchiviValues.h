#pragma once
#include <QString>

class VdbDatabase;

// Single values of a catalogue row (table Dedezov). Readers give their
// default (0, empty) when the row is missing or the database fails; writers
// swallow failures of the database layer.

double VArchiviGetImporto(VdbDatabase &database, long id);
// The amount is stored as the exact double, not as a rounded text.
void VArchiviSetImporto(VdbDatabase &database, long id, double importo);
void VArchiviSetImportoDiff(VdbDatabase &database, long id, double diff);

QString VArchiviGetNota(VdbDatabase &database, long id);
void VArchiviSetNota(VdbDatabase &database, long id, const QString &nota);

// Id of the unique archive of that kind and name; 0 when none. The name is
// matched exactly as typed.
long VArchiviUniqueId(VdbDatabase *database, const QString &name, unsigned char type);

// Id of the job that holds the archive: the row itself or its nearest
// ancestor of type 250 with the job flag; 0 when none.
long VArchiviGetLavoro(VdbDatabase *database, long id);
