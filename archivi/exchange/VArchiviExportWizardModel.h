#pragma once
#include "dedezov_export.h"
#include "VArchiviCheckNode.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <memory>

class VArchiviTable;
class VProgress;
class VdbDatabase;

// What the archive export wizard decides, without a screen: the tree of the
// catalogue with its check boxes and their rules, the selection it gives
// (with the archives the chosen ones depend on), the summary, and the walk
// that writes one export file per archive below the destination folder,
// optionally in sub-folders that follow the catalogue's folders.
class DEDEZOV_EXPORT VArchiviExportWizardModel {
public:
    enum Kind { kindArchivi = 0, kindLavori = 1 };

    struct Line {
        QString text; // catalogue path with the kind's file extension
        int image = 0;
        QString shown; // the archive as a user reads it: "/" between levels, no extension
    };

    // The database's catalogue is opened here (live rows, no unique archives).
    explicit VArchiviExportWizardModel(VdbDatabase *database);
    ~VArchiviExportWizardModel();

    VdbDatabase *GetDatabase() const { return m_database; }
    // Whether the first page (archives or whole jobs) is offered: the job
    // kinds 250 and 10 are registered and 250 is supported by the database.
    bool HasDatiPage() const;

    int m_nKind = kindArchivi;
    int m_bIncludeLinked = 1;
    int m_bKeepTree = 1;
    QString m_strDestination;

    // The folder the export starts in: the user's documents folder.
    static QString DefaultDestination();

    // Select page: the tree rebuilt from the catalogue, everything checked.
    void FillTree(VProgress *progress = nullptr);
    VArchiviCheckNode &Root() { return m_root; }
    VArchiviCheckNode *FindNode(long id);
    void SelectAll();
    void DeselectAll();
    void SetChildrenCheck(VArchiviCheckNode *node, bool checked);
    // A click on a line's check box that gives it `checked`.
    void Click(VArchiviCheckNode *node, bool checked);

    // Summary page: the selection from the check boxes, with the linked
    // archives when asked, as lines in catalogue order.
    QList<Line> Summary();
    const QSet<long> &Selected() const { return m_selected; }

    // Finish: writes the files of the selection; the number of files
    // written. A file that could not be written does not stop the others:
    // it is listed in Failed(), so that the user is told. Throws VException
    // when a folder cannot be made.
    int ExportItems(VProgress *progress = nullptr);
    const QStringList &Failed() const { return m_failed; }
    // The path an archive row's file gets below a folder ("" when its kind is unknown).
    static QString FilePath(const QString &folder, const QString &name, int type);
    // A name as one folder or file name: cleaned of characters that files
    // may not hold, and never "." or ".." (which would leave the folder).
    static QString SafeName(const QString &name);

private:
    void SelectCheckedItems();
    void AddLinkedArchives(long id);
    bool AnySelectedBelow(long id) const;
    void ExportLevel(long firstId, const QString &folder, VProgress *progress, int &written);

    VdbDatabase *m_database;
    std::unique_ptr<VArchiviTable> m_table;
    VArchiviCheckNode m_root;
    QSet<long> m_selected;
    QStringList m_failed;
};
