#pragma once
#include "dedezov_export.h"
#include "VArchiviCheckNode.h"

#include <QString>

class VdbDatabase;

// The destination page of the import wizard, without a screen: the folders
// and jobs of the wizard's database (bank 0) and of reference database 1
// (bank 1) as a tree, a new folder below the chosen line and its renaming
// with the checks of a folder name, and what the run reads of the choice.
class DEDEZOV_EXPORT VArchiviImportDestModel {
public:
    enum Rename { renameDone = 0, renameInvalid = 15121, renameDuplicate = 15122 };

    explicit VArchiviImportDestModel(VdbDatabase *bank0 = nullptr);

    void SetDatabase(VdbDatabase *bank0) { m_pDatabase = bank0; }
    VdbDatabase *GetBankDatabase(int bank) const;

    // Refills the tree; a bank whose catalogue cannot be opened is left out.
    void Fill();
    VArchiviCheckNode &Root() { return m_root; }

    // What the run reads of a chosen line (null: nothing chosen).
    static long GetDestFolderId(const VArchiviCheckNode *selected);
    // The destination as the user reads it: the bank and its folders
    // joined by "/", or the bank and the words that no folder takes the
    // archives.
    static QString GetDestPath(const VArchiviCheckNode *selected);
    static int GetBank(const VArchiviCheckNode *selected);
    VdbDatabase *GetDestDatabase(const VArchiviCheckNode *selected) const { return GetBankDatabase(GetBank(selected)); }

    // "Nuovo lavoro": a new folder below the line; the new line, or null.
    VArchiviCheckNode *NewFolder(VArchiviCheckNode *selected);
    // The end of a label edit: renameDone, or the message id of the refusal.
    int RenameFolder(VArchiviCheckNode *node, const QString &name);

    int m_bRecreate = 0;

private:
    VdbDatabase *m_pDatabase;
    VArchiviCheckNode m_root;
};
