#include "VdbTransaction.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"

VdbTransaction::VdbTransaction(VdbDatabase &database)
    : VdbTransaction(&database)
{
}

VdbTransaction::VdbTransaction(VdbDatabase *database)
    : m_db(database)
{
    if (m_db) {
        m_db->BeginTrans();
        m_active = true;
    }
}

VdbTransaction::~VdbTransaction()
{
    if (m_active) {
        try {
            m_db->RollbackTrans();
        } catch (...) {
        }
    }
}

void VdbTransaction::CommitTrans()
{
    if (!m_active)
        return;
    // Marked done only once committed: a commit that fails leaves the
    // transaction open, and the destructor then rolls it back rather than
    // let it take the program's next changes in with it.
    m_db->CommitTrans();
    m_active = false;
}

void VdbTransaction::CommitTrans(const std::function<void()> &answer)
{
    if (!m_active)
        return;
    VdbEngine *engine = m_db->Engine();
    if (!answer || !engine || !engine->CommitAside(*m_db, answer))
        m_db->CommitTrans();
    m_active = false;
}

void VdbTransaction::RollbackTrans()
{
    if (!m_active)
        return;
    m_active = false;
    m_db->RollbackTrans();
}
