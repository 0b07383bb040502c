#pragma once
#include "vdb_export.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class VdbDatabase;
class VdbSideConnection;

// A read of many keys in parts, shared between the caller's connection and
// a second connection to the same database file on a thread of its own, so
// that the engine's work runs on two processors. The caller takes parts
// from the first on, the second connection from the last back, until none
// is left: they meet where their times meet, however unevenly the parts
// cost (keys far apart in an index cost more than neighbours).
//
//     VdbSideReader reader(db, parts, many, [&](VdbDatabase &own, VdbSideReader &parts) {
//         ... prepare on own ...
//         for (qsizetype p; (p = parts.NextFromBack()) >= 0;) ... part p on own, into data of its own ...
//     });
//     for (qsizetype p; (p = reader.Next()) >= 0;) ... part p on db ...
//     reader.Wait(); ... then the side's data joins the caller's ...
//
// The second connection is one of its own (a VdbSideConnection opened at
// once) or one opened ahead. When it is not wanted, not possible (see
// Possible) or cannot be opened, the caller takes every part. Destroying
// the object before Wait (the caller's part threw) stops the side at its
// next part and waits for it.
class VDB_EXPORT VdbSideReader {
public:
    using Read = std::function<void(VdbDatabase &own, VdbSideReader &parts)>;

    // Whether a second connection would read what `db` reads: a file of the
    // embedded engine outside a transaction (rows written inside one are
    // seen by its own connection alone).
    static bool Possible(const VdbDatabase &db);

    // With `side` (and Possible), starts `read` on a second connection at
    // once; `db` is only read for its name here.
    VdbSideReader(const VdbDatabase &db, qsizetype parts, bool side, Read read);
    // The same on a connection opened ahead, from two parts on.
    VdbSideReader(const VdbDatabase &db, qsizetype parts, VdbSideConnection &ahead, Read read);
    ~VdbSideReader();
    VdbSideReader(const VdbSideReader &) = delete;
    VdbSideReader &operator=(const VdbSideReader &) = delete;

    // The caller's next part, from the first on; -1 when none is left.
    qsizetype Next();
    // The side's next part, from the last back; -1 when none is left or
    // the caller's read stopped.
    qsizetype NextFromBack();
    // Waits for the side; what its read threw is thrown here.
    void Wait();

private:
    // Starts `read` on `side`, unless it could not be opened.
    void Begin(VdbSideConnection &side, Read read);

    std::mutex m_mutex;
    qsizetype m_front = 0;
    qsizetype m_back;
    std::atomic_bool m_stop{false};
    std::unique_ptr<VdbSideConnection> m_own; // when none was opened ahead
    VdbSideConnection *m_side = nullptr;      // reading on it, not waited for
};
