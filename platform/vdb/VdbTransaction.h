#pragma once
#include "vdb_export.h"

#include <functional>

class VdbDatabase;

// A transaction that lasts while the object lives: the work is kept only when
// CommitTrans is called; otherwise the destructor rolls it back.
class VDB_EXPORT VdbTransaction {
public:
    explicit VdbTransaction(VdbDatabase &database);
    explicit VdbTransaction(VdbDatabase *database);
    ~VdbTransaction();
    VdbTransaction(const VdbTransaction &) = delete;
    VdbTransaction &operator=(const VdbTransaction &) = delete;

    void CommitTrans();
    // The same; where the engine can, the commit runs on a worker thread
    // while `answer` is called on this thread every few milliseconds to let
    // a window answer. `answer` must not use the database.
    void CommitTrans(const std::function<void()> &answer);
    void RollbackTrans();
    bool IsActive() const { return m_active; }

private:
    VdbDatabase *m_db;
    bool m_active = false;
};
