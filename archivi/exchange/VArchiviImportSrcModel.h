#pragma once
#include "dedezov_export.h"
#include "VArchiviCheckNode.h"

#include <QString>
#include <QStringList>

class VProgress;

// The source page of the import wizard for export files, without a screen:
// the scan of a folder tree into a tree of folders and recognised files
// (files first, grouped by kind in the suite's order, then sub-folders by
// name), the bold folders that hold files below them, the check rules and
// the list of checked files. Links are not followed: a link is neither
// listed nor entered, so no file outside the folder is offered.
class DEDEZOV_EXPORT VArchiviImportSrcModel {
public:
    // The folder last used ("Program"/"Install" of the user's profile).
    static QString GetInstallFolder();
    static void SetInstallFolder(const QString &folder);

    // The type code of an export file by its extension; -1 when no kind reads it.
    static int FileType(const QString &fileName);

    QString m_strSource;
    // Set by the page (or the progress's Cancel) to stop a scan.
    bool m_bStop = false;

    // Empties the tree and scans m_strSource breadth first; the progress
    // (may be null) offers Cancel, which keeps what was found so far.
    void ScanFolder(VProgress *progress = nullptr);
    VArchiviCheckNode &Root() { return m_root; }

    // A click on a line's check box; false when it is refused (a folder
    // with no files below it).
    bool Click(VArchiviCheckNode *node, bool checked);
    void SelectAll(bool checked);
    // The full paths of the checked files, in tree order.
    int CollectCheckedFiles(QStringList &files) const;

private:
    static int FilePosition(const VArchiviCheckNode &folder, const QString &name, int type);
    static int FolderPosition(const VArchiviCheckNode &folder, const QString &name);
    static void SetBelow(VArchiviCheckNode *node, bool checked);

    VArchiviCheckNode m_root;
};
