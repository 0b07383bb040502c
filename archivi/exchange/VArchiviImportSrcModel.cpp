/*
 * Scans a folder tree for files whose extension belongs to an archive kind and keeps the marks of
 * those to import. ScanFolder fills the tree breadth first, asking FileType for the kind of a file
 * and FilePosition or FolderPosition for the place among its siblings. A bold folder is one with a
 * recognised file somewhere below it; clicks, selection and collection all go by that flag.
 * CollectCheckedFiles rebuilds the paths from the node names and m_strSource, so m_strSource must
 * not change after the scan.
 */
#include "VArchiviImportSrcModel.h"

#include "VArchiviCreate.h"

#include "VProgress.h"
#include "VRegistry.h"
#include "VUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QQueue>

#include <functional>

namespace {

// The order of the groups of kinds 0 to 6 among a folder's files.
constexpr int kGroupOrder[] = {0, 6, 1, 2, 3, 4, 5};

// The place of a kind in the group order: 6 gives 1 and 1 gives 2. Kinds outside the table, such
// as 7 and 250, give -1.
int groupRank(int type)
{
    for (int i = 0; i < 7; ++i)
        if (kGroupOrder[i] == type)
            return i;
    return -1;
}

// The image decides, not the type: folders and job files both carry type 250.
bool isFile(const VArchiviCheckNode &n)
{
    return n.image != imageDiskFolder;
}

} // namespace

QString VArchiviImportSrcModel::GetInstallFolder()
{
    // The last folder used; at first the user's documents, where exports are saved.
    return VRegistry().GetProfileString(QStringLiteral("Program"), QStringLiteral("Install"), VUserFolders::Documents());
}

void VArchiviImportSrcModel::SetInstallFolder(const QString &folder)
{
    VRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("Install"), folder);
}

int VArchiviImportSrcModel::FileType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // Without this, a kind with an empty extension would match every file that has none.
    if (suffix.isEmpty())
        return -1;
    // The first kind that matches wins, so the extension of jobs counts only when no kind here has
    // claimed it.
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (kind->IsMultiArchive() && suffix.compare(kind->GetExtensionIO(), Qt::CaseInsensitive) == 0)
            return kind->GetType();
    VArchiviCreate *jobs = VArchiviCreate::Find(250);
    // Job files are recognised only when kinds 250 and 10 are both registered.
    if (jobs && VArchiviCreate::Find(10) && suffix.compare(jobs->GetExtensionIO(), Qt::CaseInsensitive) == 0)
        return 250;
    return -1;
}

int VArchiviImportSrcModel::FolderPosition(const VArchiviCheckNode &folder, const QString &name)
{
    // After the last child that is a file or whose name sorts before it.
    int position = 0;
    // With a file, "Alfa" and "Mare" as children, "Beta" gets 2: the file moves the position to 1,
    // "Alfa" to 2, and "Mare" leaves it there.
    for (int i = 0; i < int(folder.children.size()); ++i) {
        const VArchiviCheckNode &c = *folder.children[size_t(i)];
        if (isFile(c) || c.name.compare(name, Qt::CaseInsensitive) < 0)
            position = i + 1;
    }
    return position;
}

int VArchiviImportSrcModel::FilePosition(const VArchiviCheckNode &folder, const QString &name, int type)
{
    const int rank = groupRank(type);
    // Kind 7 goes on although it has no rank: it is sorted among its own, and the first of them
    // falls through to position 0.
    if (rank < 0 && type != 7)
        return 0; // other kinds and jobs go first
    const auto &children = folder.children;
    // Within its own group, by name.
    int lastOfGroup = -1;
    for (int i = 0; i < int(children.size()); ++i) {
        const VArchiviCheckNode &c = *children[size_t(i)];
        if (!isFile(c) || c.type != type)
            continue;
        // Equal names don't stop the search, so a new file goes after its equals.
        if (c.name.compare(name, Qt::CaseInsensitive) > 0)
            return i;
        lastOfGroup = i;
    }
    if (lastOfGroup >= 0)
        return lastOfGroup + 1;
    // The first of its group: after the nearest group before it that has files.
    for (int r = rank - 1; r >= 0; --r) {
        int last = -1;
        for (int i = 0; i < int(children.size()); ++i)
            if (isFile(*children[size_t(i)]) && children[size_t(i)]->type == kGroupOrder[r])
                last = i;
        // With files of kinds 0, 0 and 1 present, the first of kind 6 has rank 1; the last file of
        // kind 0 is at 1, so it goes to 2, ahead of kind 1.
        if (last >= 0)
            return last + 1;
    }
    return 0;
}

void VArchiviImportSrcModel::ScanFolder(VProgress *progress)
{
    m_root.children.clear();
    // Cleared at the start, so only a stop asked for during the scan counts.
    m_bStop = false;
    struct Pending {
        QString folder;
        // Stays valid while siblings are inserted, because the children are held by pointer and
        // the nodes themselves don't move.
        VArchiviCheckNode *item;
        int depth;
    };
    QQueue<Pending> queue;
    queue.enqueue({m_strSource, &m_root, 0});
    while (!queue.isEmpty() && !m_bStop) {
        const Pending p = queue.dequeue();
        QDir dir(p.folder);
        if (!dir.exists() || !dir.isReadable()) {
            // An unreadable source or direct sub-folder gets a blank node below it; deeper ones
            // just stay empty.
            if (p.depth <= 1)
                p.item->Add(std::make_unique<VArchiviCheckNode>());
            continue;
        }
        const QFileInfoList entries =
            // Hidden folders (caches, settings) hold no archives of the user's.
            dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            if ((progress && progress->CheckCancel()) || m_bStop) {
                // The break leaves only this folder; the flag also ends the outer loop.
                m_bStop = true;
                break;
            }
            // Tested before isDir, which follows links: a link to a folder above would otherwise
            // feed the queue without end.
            if (entry.isSymLink())
                continue;
            if (entry.isDir()) {
                auto node = std::make_unique<VArchiviCheckNode>();
                node->name = entry.fileName();
                node->image = imageDiskFolder;
                node->type = 250;
                const int at = FolderPosition(*p.item, node->name);
                VArchiviCheckNode *added = p.item->Add(std::move(node), at);
                queue.enqueue({entry.filePath(), added, p.depth + 1});
                continue;
            }
            const int type = FileType(entry.fileName());
            if (type < 0)
                continue;
            auto node = std::make_unique<VArchiviCheckNode>();
            node->name = entry.fileName();
            node->type = type;
            // ImageIcon of the tree widget takes imageTypeBase off again to get the type.
            node->image = type == 250 ? imageJob : type + imageTypeBase;
            node->checked = true;
            node->path = entry.filePath();
            const int at = FilePosition(*p.item, node->name, type);
            p.item->Add(std::move(node), at);
            // Marks each folder from the file's own up to the top level, but not the hidden root.
            // A file in a/b marks b, then a.
            for (VArchiviCheckNode *up = p.item; up && up != &m_root; up = up->parent) {
                up->checked = true;
                up->bold = true;
            }
        }
    }
}

void VArchiviImportSrcModel::SetBelow(VArchiviCheckNode *node, bool checked)
{
    // Folders without files below keep their clear box, as Click would refuse them too.
    node->ForEachBelow([checked](VArchiviCheckNode *n) {
        if (isFile(*n) || n->bold)
            n->checked = checked;
    });
}

bool VArchiviImportSrcModel::Click(VArchiviCheckNode *node, bool checked)
{
    if (!node)
        return false;
    if (!isFile(*node)) {
        if (!node->bold)
            return false;
        // The folders above keep their marks, which does no harm: collection looks at the marks of
        // files only.
        node->checked = checked;
        SetBelow(node, checked);
        return true;
    }
    node->checked = checked;
    return true;
}

void VArchiviImportSrcModel::SelectAll(bool checked)
{
    for (auto &root : m_root.children) {
        if (root->bold) {
            root->checked = checked;
            SetBelow(root.get(), checked);
        } else if (isFile(*root)) {
            root->checked = checked;
        }
    }
}

// Appends to the list and returns its whole length, earlier entries included. An unchecked folder
// is still entered when bold, so a single checked file inside it is found. With source /dati, file
// x in folder a becomes a/x and then /dati/a/x.
int VArchiviImportSrcModel::CollectCheckedFiles(QStringList &files) const
{
    const QDir source(m_strSource);
    std::function<void(const VArchiviCheckNode &, const QString &)> walk = [&](const VArchiviCheckNode &folder, const QString &prefix) {
        for (const auto &c : folder.children) {
            const QString path = prefix.isEmpty() ? c->name : prefix + QLatin1Char('/') + c->name;
            if (isFile(*c)) {
                if (c->checked)
                    files.append(source.filePath(path));
            } else if (c->bold) {
                walk(*c, path);
            }
        }
    };
    walk(m_root, QString());
    return int(files.size());
}
