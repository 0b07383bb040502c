#pragma once
#include "vdb_export.h"

#include <QtGlobal>

class VdbDatabase;

// A mark that a program holds on a database while something of it is in
// use (a row that says "this archive is open here"), and that goes with
// the program however it ends: a crash, a kill, a cut network. Another
// program tells by it whether such a row's program is still there.
//
// On a server the mark is an advisory lock of the database's session,
// which the server drops with the session. On a database file it is a lock
// on one byte of a file beside it (the database's name and "-aperti"), an
// open-file-description lock, which the system drops with the process and
// which the others see on a shared folder too.
//
// Marks are numbered by the caller (a row's id) within one database. Hold
// and Release never wait; a mark that cannot be held is logged and left
// (the row then counts as gone to the others, who are never kept out).
class VDB_EXPORT VdbSessionMark {
public:
    static void Hold(VdbDatabase &database, qint32 mark);
    static void Release(VdbDatabase &database, qint32 mark);
    // Whether any program (this one too) holds the mark. Throws
    // VdbException when the database cannot be asked.
    static bool IsHeld(VdbDatabase &database, qint32 mark);

    // The file beside a database file that holds the marks.
    static QString MarksFile(const QString &databaseFile);

    // A server's marks go with the session that held them: when the
    // connection is made again (a server that dropped it, a reopening),
    // whoever holds marks on the database holds them again through this
    // hook, which the database layer calls.
    using ReconnectedHook = void (*)(VdbDatabase &database);
    static void SetReconnectedHook(ReconnectedHook hook);
    static void Reconnected(VdbDatabase &database);
};
