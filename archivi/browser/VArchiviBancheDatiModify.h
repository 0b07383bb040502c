#pragma once
#include "dedezov_export.h"

#include <QPersistentModelIndex>

class QAbstractItemModel;
class QMimeData;
class QString;
class VArchivi;
class VDataObject;
class VDataSource;
class VdbDatabase;

// The work a module's tree of a data bank's catalogue asks of the library:
// a new archive under the tree's folder (through the new-archive sheet,
// marked as a data-bank archive), an archive into the recycle bin, and
// copy, drag and paste of archives between data banks through the archive
// clipboard record "VarnelCorpArchivi" (the browser's own). Each operation
// that writes opens the data bank and its registry of subjects while it
// runs and gives both back at every way out.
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

    // Writes the clipboard record of one archive or folder (not cut, count
    // 1) and closes it under the format; CloseData's answer.
    static int SerializeItem(VDataSource &source, VdbDatabase *database, long id, long folder);
    // Puts one archive or folder of the data bank on the clipboard; text
    // follows "Cartella: "/"Archivio: " in the text other programs see.
    void Copy(unsigned char bancaDati, long id, long folder, const QString &text);
    // Drags one archive or folder (copy only); the effect the drop took.
    int OnBeginDrag(unsigned char bancaDati, long id, long folder);
    // A drop on the tree at hit (invalid: below the last item, the root):
    // 1 when the record was pasted there.
    int OnDropEx(const QMimeData *data, const QModelIndex &hit);
    // The clipboard's record into the insert item's folder; 1 when pasted.
    int Paste();
    // Copies the record's archive (one only) into the target item's
    // folder: of a folder only the data-bank archives and the folders
    // leading to them. 1 when done, 0 when refused or failed.
    int PasteObject(VDataObject &data, const QModelIndex &target);

    VdbDatabase *GetDatabase() const { return m_pDatabase; }

private:
    long InsertId() const;
    static long FolderOf(const QModelIndex &item);

    VdbDatabase *m_pDatabase = nullptr;
    const QAbstractItemModel *m_pTree = nullptr;
    QPersistentModelIndex m_hInsertItem;
    unsigned char m_nBancaDati = 0;
    VArchivi *m_pAnagrafica = nullptr;
};
