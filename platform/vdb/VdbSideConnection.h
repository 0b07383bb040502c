#pragma once
#include "vdb_export.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class VdbDatabase;

// A second, read-only connection to a database file, opened ahead on a
// thread of its own and kept there until the object goes, for reads that
// share their parts with it (see VdbSideReader). Opening a connection
// costs as much as reading a few thousand keys: opened while the caller
// waits for something else, it costs nothing, and smaller reads gain from
// the second processor too.
//
//     VdbSideConnection side(db); // the caller then does something else
//     ...
//     VdbSideReader reader(db, parts, side, [&](VdbDatabase &own, VdbSideReader &parts) { ... });
//
// Work given to it runs on its thread, one piece at a time; when the
// connection cannot be opened, or the database is none a second connection
// would read the same (VdbSideReader::Possible), no work runs.
class VDB_EXPORT VdbSideConnection {
public:
    using Work = std::function<void(VdbDatabase &own)>;

    // Starts opening at once; `db` is only read for its name here.
    explicit VdbSideConnection(const VdbDatabase &db);
    // Waits for the work running, then closes the connection on its thread.
    ~VdbSideConnection();
    VdbSideConnection(const VdbSideConnection &) = delete;
    VdbSideConnection &operator=(const VdbSideConnection &) = delete;

    // Runs `work` on the connection once it is open (at once, when it is);
    // false, and `work` never runs, when it could not be opened or other
    // work was given and not waited for. Work given while the connection is
    // still opening is dropped, should the opening fail.
    bool Start(Work work);
    // Waits for the work started, if any; what it threw is thrown here.
    void Wait();
    // Lets the thread close the connection once the work given is done,
    // without waiting: the caller goes on meanwhile, and the object then
    // goes at once. No work is taken after it.
    void Close();

private:
    void Run(std::unique_ptr<VdbDatabase> own);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Work m_work;
    bool m_busy = false;   // work given and not finished
    bool m_failed = false; // the connection could not be opened
    bool m_quit = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};
