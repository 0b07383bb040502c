/*
 * Links archives into a chain that is kept flat: Add attaches to the root even when given a
 * chained archive, and Remove closes the children before unlinking.
 */
#include "VArchiviChain.h"
#include "VArchivi.h"

VArchivi *VArchiviChain::Root(VArchivi *archive)
{
    while (archive->m_chain.m_pMain)
        archive = archive->m_chain.m_pMain;
    return archive;
}

void VArchiviChain::Add(VArchivi *archive, VArchivi *mainArchive)
{
    VArchivi *root = Root(mainArchive);
    archive->m_chain.m_pMain = root;
    root->m_chain.m_children.append(archive);
}

void VArchiviChain::Remove(VArchivi *archive)
{
    VArchiviChain &chain = archive->m_chain;
    qsizetype i = 0;
    // A child that unlinks itself while closing shortens the list, so the index moves on only when
    // the size is unchanged; otherwise the next child would be skipped.
    while (i < chain.m_children.size()) {
        const qsizetype before = chain.m_children.size();
        chain.m_children.at(i)->Close();
        if (chain.m_children.size() == before)
            ++i;
    }
    if (chain.m_pMain) {
        chain.m_pMain->m_chain.m_children.removeOne(archive);
        chain.m_pMain = nullptr;
    }
}

VArchivi *VArchiviChain::Find(VArchivi *archive, int type)
{
    if (archive->GetType() == type)
        return archive;
    for (VArchivi *child : archive->m_chain.m_children)
        if (VArchivi *found = Find(child, type))
            return found;
    return nullptr;
}
