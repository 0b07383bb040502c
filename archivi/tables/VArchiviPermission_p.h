#pragma once
#include "VdbValues.h"

#include <QString>

class VdbDatabase;

// SQL fragments shared by the permission test and the rights lists; every
// value goes to `values` in the order of the "?" it adds.
namespace VArchiviPermission_p {

// The rights set on one archive, or on the archive types when id is 0.
QString ArchiveCondition(long idArchivio, VdbValues &values);
// Component 0 stands for the whole archive and matches 0 or no component.
QString ComponentCondition(int component, VdbValues &values);
// The parent folder of a catalogue row; 0 at the root or for a missing row.
long ParentOf(VdbDatabase &database, long idArchivio);

} // namespace VArchiviPermission_p
