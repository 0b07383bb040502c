#pragma once
#include "dedezov_export.h"
#include "VArchiviCheckNode.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class VdbDatabase;

// The import wizard's choice among the archives of another database,
// without a screen: its source database (a file of this program's own
// database form; a file of the original Windows program is named as such
// and refused), the tree of its data banks (or of all its archives) with
// check boxes, and the catalogue paths and kinds of what is checked.
class DEDEZOV_EXPORT VArchiviImportSelBancheModel {
public:
    VArchiviImportSelBancheModel();
    ~VArchiviImportSelBancheModel();

    // Whether a file holds a database this program can open (its own file
    // form); false for anything else, such as the original program's.
    static bool IsReadableDatabaseFile(const QString &path);
    // Opens the file as the source (the one open before is closed); 0 when
    // it cannot be opened (the user was told why).
    int OpenSource(const QString &path);
    VdbDatabase *GetSource() const { return m_source.get(); }

    int m_bAllArchives = 0;
    void Fill();
    VArchiviCheckNode &Root() { return m_root; }
    void Click(VArchiviCheckNode *node, bool checked);
    void SelectAll(bool checked);
    int CollectChecked(QStringList &paths, QList<int> &types);
    const QHash<QString, long> &PathToId() const { return m_pathToId; }

private:
    std::unique_ptr<VdbDatabase> m_source;
    QString m_path;
    VArchiviCheckNode m_root;
    QHash<QString, long> m_pathToId;
};
