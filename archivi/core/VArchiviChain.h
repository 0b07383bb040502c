#pragma once
#include "dedezov_export.h"

#include <QList>

class VArchivi;

// Where an archive stands in a chain: archives of other kinds opened on the
// row of a main archive are chained to the chain's root, share its
// components and formats, and close with it.
class DEDEZOV_EXPORT VArchiviChain {
public:
    VArchivi *Main() const { return m_pMain; }
    const QList<VArchivi *> &Children() const { return m_children; }
    // The chain's root: the archive itself when it is no chained archive.
    static VArchivi *Root(VArchivi *archive);
    // Chains `archive` to the root of `mainArchive`'s chain.
    static void Add(VArchivi *archive, VArchivi *mainArchive);
    // Closes the archives chained to `archive` and takes it out of its chain.
    static void Remove(VArchivi *archive);
    // `archive` or the first chained archive of that kind, depth first.
    static VArchivi *Find(VArchivi *archive, int type);

private:
    VArchivi *m_pMain = nullptr;
    QList<VArchivi *> m_children;
};
