#pragma once
#include <QString>

class QTemporaryDir;

// The database engine a test class runs on. A class registered with
// VTEST_ENGINE_CLASS runs twice: on the embedded file engine (SQLite) and,
// as "<class>.pg", on the PostgreSQL server of the test run (VTestServer).
// Its databases come from here, so that the same test reads alike on both.
class VTestEngine {
public:
    static bool IsServer();
    static void SetServer(bool server);

    // The connection text of a new database that does not exist yet (the
    // caller creates it): a file named `file` in `dir`, or a new database
    // of the server.
    static QString NewDatabase(const QTemporaryDir &dir, const QString &file = QStringLiteral("test.db"));
    // The connection text of an empty database that exists and that no one
    // else sees: ":memory:", or a new database of the server.
    static QString Scratch();
};
