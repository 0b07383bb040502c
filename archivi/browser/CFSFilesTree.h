#pragma once
#include "dedezov_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class VProgress;

// One model file: name without extension, archive type, times, size in KB.
struct FSFileInfo_t {
    QString name;
    int type = 0;
    QDateTime created;
    int size = 0; // kilobytes, rounded up
    QDateTime modified;
    // The extension as the file has it (its case may differ from the kind's).
    QString extension;
};

// One folder of the models tree.
struct FSFolderInfo_t {
    QString path;
    QString name; // the folder's own name; the root's is "Modelli"
    QDateTime created;
    QList<FSFileInfo_t> files;
    int marked = 0;
    QDateTime modified;
};

// The models folder on disk as a tree of folders, each with its model files
// typed by extension (the first registered kind whose IO extension matches).
// Links are not followed: a model is a file inside the models folder.
class DEDEZOV_EXPORT CFSFilesTree {
public:
    struct Node {
        FSFolderInfo_t info;
        Node *parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    CFSFilesTree();
    ~CFSFilesTree();

    // Rebuilds the tree from the models folder of the settings.
    void LoadFiles(VProgress *progress = nullptr);
    // Rebuilds it from a folder; false when the user stopped the scan (the
    // tree keeps what was read). A folder without any model leaves the tree
    // empty.
    bool LoadFrom(const QString &path, VProgress *progress = nullptr);
    void RemoveAll() { m_root.reset(); }
    Node *GetRoot() const { return m_root.get(); }

    // Marks node and every folder below it holding a file of type (255:
    // any); the node's flag.
    int MarkFoldersWithFilesOf(Node *node, int type);
    // Marked children of node (0 for none).
    int CountFordersOf(Node *node) const;
    // The folder named by display names from the root; true when all matched.
    bool SearchFolder(const QStringList &names, Node **node) const;
    // Display names from the root down to node.
    static QStringList NamesOf(Node *node);

private:
    bool LoadTreeFrom(Node *node, VProgress *progress);
    static bool HasFilesAssoced(Node *node);

    std::unique_ptr<Node> m_root;
};
