#pragma once
#include "vdb_export.h"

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
    void RollbackTrans();
    bool IsActive() const { return m_active; }

private:
    VdbDatabase *m_db;
    bool m_active = false;
};
