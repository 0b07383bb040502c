/*
 * Scans a folder recursively into a tree of nodes that lists the files whose extension belongs to
 * a registered archive kind, then answers questions about that tree. A load replaces the whole
 * tree, so node pointers taken earlier dangle afterwards. The marks are a separate pass:
 * MarkFoldersWithFilesOf must run for a type before CountFordersOf or a reader of the marked flag
 * gets a meaningful answer. Parents own their children, and the parent pointer is a plain back
 * link.
 */
#include "CFSFilesTree.h"
#include "VArchiviBrowserResource.h"

#include "VArchiviBancheDati.h"
#include "VArchiviCreate.h"
#include "VPrompt.h"
#include "VProgress.h"

#include <QDir>
#include <QFileInfo>

namespace {
enum { msgFolder = 15463, msgRoot = 15464, msgTitle = 15466, msgStatus = 15467, msgStopped = 15468 };

int typeOfExtension(const QString &suffix)
{
    // Without this test a kind with an empty extension would claim the files that have none.
    if (suffix.isEmpty())
        return -1;
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (kind->GetExtensionIO().compare(suffix, Qt::CaseInsensitive) == 0)
            return kind->GetType();
    return -1;
}
} // namespace

CFSFilesTree::CFSFilesTree() = default;
CFSFilesTree::~CFSFilesTree() = default;

void CFSFilesTree::LoadFiles(VProgress *progress)
{
    QString path = VArchiviGetModelsPath(0);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::unique_ptr<VProgress> own;
    if (!progress) {
        own = VProgress::Create();
        progress = own.get();
    }
    // Create may give no progress, and the scan then runs without text or cancelling.
    if (progress) {
        progress->SetTitle(VArchiviBrowserString(msgTitle));
        progress->SetText(VArchiviBrowserString(msgStatus));
    }
    if (!LoadFrom(path, progress))
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgStopped), VPrompt::MB_ICONINFORMATION);
}

bool CFSFilesTree::LoadFrom(const QString &path, VProgress *progress)
{
    m_root = std::make_unique<Node>();
    m_root->info.name = VArchiviBrowserString(msgRoot);
    m_root->info.path = path;
    const QFileInfo fi(path);
    // Some file systems record no birth time; the modification time stands in for it.
    m_root->info.created = fi.birthTime().isValid() ? fi.birthTime() : fi.lastModified();
    m_root->info.modified = fi.lastModified();
    // An empty path is not scanned, because QDir would take it as the working directory. The root
    // then has no files and is dropped below.
    if (!path.isEmpty() && !LoadTreeFrom(m_root.get(), progress))
        return false;
    // Reached after a complete scan only, so a stopped one keeps its partial tree even when it
    // holds no model yet.
    if (!HasFilesAssoced(m_root.get()))
        m_root.reset();
    return true;
}

// Goes depth first and asks for cancellation before each entry. A false from any depth is passed
// straight up and ends the whole scan.
bool CFSFilesTree::LoadTreeFrom(Node *node, VProgress *progress)
{
    const QDir dir(node->info.path);
    // Links are left out: whatever they point at may lie outside the models.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (progress && progress->CheckCancel())
            return false;
        if (entry.isDir()) {
            auto child = std::make_unique<Node>();
            child->parent = node;
            child->info.name = entry.fileName();
            child->info.path = entry.filePath();
            child->info.created = entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified();
            child->info.modified = entry.lastModified();
            if (progress)
                progress->SetText(VArchiviBrowserString(msgFolder).arg(entry.fileName()));
            // The child joins the tree before its own scan, so a stop inside it keeps what was
            // read there. The raw pointer is taken first because the move empties child.
            Node *raw = child.get();
            node->children.push_back(std::move(child));
            if (!LoadTreeFrom(raw, progress))
                return false;
            continue;
        }
        const int type = typeOfExtension(entry.suffix());
        if (type < 0)
            continue;
        FSFileInfo_t file;
        file.name = entry.completeBaseName();
        file.type = type;
        file.created = entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified();
        file.modified = entry.lastModified();
        // Rounds up: 1 byte and 1024 bytes both give 1, 1025 gives 2, and an empty file gives 0.
        file.size = int((entry.size() + 1023) / 1024);
        file.extension = entry.suffix();
        node->info.files.append(file);
    }
    return true;
}

bool CFSFilesTree::HasFilesAssoced(Node *node)
{
    if (!node)
        return false;
    if (!node->info.files.isEmpty())
        return true;
    for (const auto &child : node->children)
        if (HasFilesAssoced(child.get()))
            return true;
    return false;
}

int CFSFilesTree::MarkFoldersWithFilesOf(Node *node, int type)
{
    if (!node)
        return 0;
    node->info.marked = 0;
    bool any = false;
    // No early exit here: every child must be visited so that its own flag is set afresh for this
    // type, even once one has matched.
    for (const auto &child : node->children)
        if (MarkFoldersWithFilesOf(child.get(), type))
            any = true;
    // The folder's own files matter only when no subfolder has already decided the answer.
    if (!any)
        for (const FSFileInfo_t &file : std::as_const(node->info.files))
            if (type == 255 || file.type == type) {
                any = true;
                break;
            }
    node->info.marked = any ? 1 : 0;
    return node->info.marked;
}

int CFSFilesTree::CountFordersOf(Node *node) const
{
    if (!node)
        return 0;
    int n = 0;
    for (const auto &child : node->children)
        n += child->info.marked ? 1 : 0;
    return n;
}

// Walks down one level per name, ignoring case, and takes the first match among siblings. On a
// mismatch out keeps the deepest folder that did match, so callers must look at the result first.
// An empty list gives true and leaves out untouched.
bool CFSFilesTree::SearchFolder(const QStringList &names, Node **out) const
{
    std::vector<Node *> candidates;
    // The first name is compared with the root itself, which matches the lists NamesOf builds.
    if (m_root)
        candidates.push_back(m_root.get());
    for (const QString &name : names) {
        Node *match = nullptr;
        for (Node *c : candidates)
            if (c->info.name.compare(name, Qt::CaseInsensitive) == 0) {
                match = c;
                break;
            }
        if (!match)
            return false;
        if (out)
            *out = match;
        candidates.clear();
        for (const auto &child : match->children)
            candidates.push_back(child.get());
    }
    return true;
}

QStringList CFSFilesTree::NamesOf(Node *node)
{
    QStringList names;
    // Climbs the parent links and puts each name in front; a null node gives an empty list.
    for (; node; node = node->parent)
        names.prepend(node->info.name);
    return names;
}
