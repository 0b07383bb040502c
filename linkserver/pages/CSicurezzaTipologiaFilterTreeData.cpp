/*
 * While applied, clears match for phases whose type is not the chosen one.
 */
#include "CSicurezzaTipologiaFilterTreeData.h"

void CSicurezzaTipologiaFilterTreeData::Reset()
{
    m_nTipo = 0;
    m_bApplied = 0;
}

int CSicurezzaTipologiaFilterTreeData::Select(int &match, int type) const
{
    if (!m_bApplied)
        return 0;
    match = match && type == m_nTipo;
    return 1;
}
