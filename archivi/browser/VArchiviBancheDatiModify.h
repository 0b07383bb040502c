#pragma once
#include "dedezov_export.h"

#include <QPersistentModelIndex>

class QAbstractItemModel;
class VArchivi;
class VdbDatabase;

// The work a module's tree of a data bank's catalogue asks of the library:
// a new archive under the tree's folder (through the new-archive sheet,
// marked as a data-bank archive) and an archive into the recycle bin. Each
// operation opens the data bank and its registry of subjects while it runs
// and gives both back at every way out.
//
// The tree is any item model whose items carry their catalogue id
// (Dedezov.Id) under IdRole; an invalid index stands for the root.
class DEDEZOV_EXPORT VArchiviBancheDatiModify {
public:
    static constexpr int IdRole = Qt::UserRole;

    // Stores the three; 1 when both tree and item are given.
    int SetInsertPos(unsigned char bancaDati, const QAbstractItemModel *tree, const QModelIndex &item);
    // The data bank's database (refused, 0, for the job database, a
    // missing or a read-only one) and its registry archive.
    int OpenRecsetDest();
    void CloseRecsetDest();
    // A new archive under the insert item's folder; 1 when made. All or
    // nothing: a failed model import removes the new row again.
    int Create();
    // The insert item's archive into the recycle bin, after the question
    // and the permission test; 1 when done (also for an id without row).
    int Delete();

    VdbDatabase *GetDatabase() const { return m_pDatabase; }

private:
    long InsertId() const;

    VdbDatabase *m_pDatabase = nullptr;
    const QAbstractItemModel *m_pTree = nullptr;
    QPersistentModelIndex m_hInsertItem;
    unsigned char m_nBancaDati = 0;
    VArchivi *m_pAnagrafica = nullptr;
};
