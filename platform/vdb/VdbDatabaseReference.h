#pragma once
#include "vdb_export.h"
class VArchive;
class VdbDatabase;

// The stream form of a reference to a database, as clipboard records carry
// it (frozen: the clipboard keeps it): one stream string, the connection
// text. Passwords never travel: keys that hold one are left out.
//
// Reading only names the database object (SetName); whoever reads decides
// whether to open it (a reference from outside is opened read-only).
class VDB_EXPORT VdbDatabaseReference {
public:
    static void Write(VArchive &ar, const VdbDatabase &database);
    // Throws VArchiveException when the stream ends early and VdbException
    // when the text names no database of a known kind.
    static void Read(VArchive &ar, VdbDatabase &database);
    // Opens a database read from a reference, for reading only.
    static void OpenForReading(VdbDatabase &database);
};

inline VArchive &operator<<(VArchive &ar, const VdbDatabase &database)
{
    VdbDatabaseReference::Write(ar, database);
    return ar;
}

inline VArchive &operator>>(VArchive &ar, VdbDatabase &database)
{
    VdbDatabaseReference::Read(ar, database);
    return ar;
}
