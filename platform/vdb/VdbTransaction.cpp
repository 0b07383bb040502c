#include "VdbTransaction.h"
#include "VdbDatabase.h"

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
    m_active = false;
    m_db->CommitTrans();
}

void VdbTransaction::RollbackTrans()
{
    if (!m_active)
        return;
    m_active = false;
    m_db->RollbackTrans();
}
