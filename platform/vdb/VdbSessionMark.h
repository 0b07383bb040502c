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
//
// On a server a mark may also belong to a group (an archive's id), whose
// mark every program holding one of its marks holds too, shared: the
// group's holders are known whatever became of the rows, and the server
// names each holder's login itself (ServerMarksSql). A connection that
// holds marks is kept connected while idle (VdbDatabase::KeepConnected), so
// that a restarted server sees them again within moments.
class VDB_EXPORT VdbSessionMark {
public:
    static void Hold(VdbDatabase &database, qint32 mark, qint32 group = 0);
    static void Release(VdbDatabase &database, qint32 mark, qint32 group = 0);
    // Whether any program (this one too) holds the mark. Throws
    // VdbException when the database cannot be asked.
    static bool IsHeld(VdbDatabase &database, qint32 mark);

    // A server's marks held in the database, as a table for a statement
    // (in parentheses): pid (the holder's session), isgroup, mark (the
    // mark's or the group's number) and login (the holder's login as the
    // server knows it, never a text the holder wrote).
    static QString ServerMarksSql();
    // A condition true while the server has been up for less than a
    // program that lost its session in the server's restart needs to
    // connect again and hold its marks again: until then a mark not held
    // may be one not held yet.
    static QString ServerJustStartedSql(const VdbDatabase &database);
    // That time, in seconds: the bound on the server's answer (the
    // database's own), plus time to notice the restart and try again.
    static int ComeBackSeconds(const VdbDatabase &database);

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
