/*
 * Lets the user pick an archive type and one of its model files, and manages those files on disk.
 * Init must come first: it settles the type, loads the tree, marks the folders for that type and
 * fills the list. List entries point into the tree by node pointer and file index, so whatever
 * reloads the tree must refill the list, as Reload does. File operations take list indexes, build
 * paths with ItemPath, and those that change the disk check with IsInside that they stay in the
 * models folder and then call Reload. The chosen type stays in this object until
 * SetCurrentArchiveType shares it.
 */
#include "CNew.h"
#include "COpenSaveArchivio.h"
#include "VArchiviBrowserResource.h"

#include "VArchive.h"
#include "VArchiviBancheDati.h"
#include "VArchiviCreate.h"
#include "VArchiviModelFile.h"
#include "VArchiviNames.h"
#include "VDate.h"
#include "VDesktopFileProperties.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
enum { msgFolderType = 15186, msgModelOf = 15472, msgRecord = 15474, msgOutside = 15521, msgNoTrash = 15522,
       msgNoRename = 15523, msgNoPaste = 15524, msgNoProperties = 15551 };

QString timeText(const QDateTime &t)
{
    return t.isValid() ? VDate(t, VDateShort()) + t.toString(QStringLiteral(" HH:mm.ss")) : QString();
}

QString canonicalOrAbsolute(const QString &path)
{
    const QFileInfo fi(path);
    // canonicalFilePath is empty for a path that does not exist, such as the new name in Rename;
    // the cleaned absolute path stands in then.
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}
} // namespace

CNew::CNew(VdbDatabase *database) : m_pDatabase(database) {}
CNew::~CNew() = default;

unsigned char CNew::CurrentArchiveType()
{
    // Kept in a static of COpenSaveArchivio, so the choice outlives this object and is shared with
    // the browser.
    return COpenSaveArchivio::s_nCurrentType;
}

void CNew::SetCurrentArchiveType(unsigned char type)
{
    COpenSaveArchivio::s_nCurrentType = type;
}

bool CNew::IsOffered(int type) const
{
    // An empty list sets no limit; with both filled, a type must be in both. Lists of 1, 2 and 2,
    // 3 offer just 2.
    return (m_aTypesA.isEmpty() || m_aTypesA.contains(type)) && (m_aTypesB.isEmpty() || m_aTypesB.contains(type));
}

bool CNew::IsUsable(int type) const
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    // Without a database the support test is skipped. A true result also guarantees that Find
    // gives a kind, which BarFolders relies on.
    return IsOffered(type) && kind && (!m_pDatabase || kind->IsSupported(m_pDatabase));
}

void CNew::Init(const QString *modelsPath)
{
    const int current = CurrentArchiveType();
    // A remembered type above 16, such as 250, starts again from 0. If that is not usable, the
    // lowest usable type is taken; when there is none, the value stays as it is.
    m_nCurrentType = current <= 16 ? current : 0;
    if (!IsUsable(m_nCurrentType))
        for (int type = 0; type <= 16; ++type)
            if (IsUsable(type)) {
                m_nCurrentType = type;
                break;
            }
    if (modelsPath) {
        m_strModelsPath = *modelsPath;
        m_tree.LoadFrom(*modelsPath);
    } else {
        // Must name the same folder LoadFiles scans, because IsInside and Reload work from this
        // member.
        m_strModelsPath = VArchiviGetModelsPath(0);
        m_strModelsPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
        m_tree.LoadFiles();
    }
    // Marking precedes FillList, which leaves out unmarked folders.
    m_tree.MarkFoldersWithFilesOf(m_tree.GetRoot(), m_nCurrentType);
    m_pCurrentFolder = m_tree.GetRoot();
    FillList();
}

// --- the type bar ---------------------------------------------------------------

QList<CNew::BarFolder> CNew::BarFolders(int *openFolder, int *selectedItem) const
{
    QList<BarFolder> folders;
    int open = -1, selected = -1;
    for (int group = 0; group <= 8; ++group) {
        int index = -1;
        // Counts down and prepends, so the items end up in ascending type order. The bar folder is
        // made at its first fitting type, so a group with none does not appear.
        for (int type = 16; type >= 0; --type) {
            VArchiviCreate *kind = VArchiviCreate::Find(type);
            // IsUsable stands first because it rules out a null kind for the calls after it.
            if (!IsUsable(type) || kind->GetProgram() != group || !kind->IsMultiArchive())
                continue;
            if (index < 0) {
                folders.append({VArchiviProgramName(group), group, {}});
                index = int(folders.size()) - 1;
            }
            folders[index].items.prepend({kind->GetName(), type + 1, type});
        }
        // Type 250 lies outside the 0 to 16 loop. It is tied to group 4, needs type 10 to be
        // registered and supported as well, and is prepended last so that it leads the group.
        if (group == 4 && VArchiviCreate::Find(10) && (!m_pDatabase || VArchiviCreate::Find(10)->IsSupported(m_pDatabase))
            && IsUsable(250)) {
            if (index < 0) {
                folders.append({VArchiviProgramName(group), group, {}});
                index = int(folders.size()) - 1;
            }
            folders[index].items.prepend({VArchiviCreate::Find(250)->GetName(), 18, 250});
        }
    }
    // The outer condition ends the search at the first match. Both results stay -1 when the
    // current type is not in the bar.
    for (int f = 0; f < folders.size() && open < 0; ++f)
        for (int i = 0; i < folders.at(f).items.size(); ++i)
            if (folders.at(f).items.at(i).data == m_nCurrentType) {
                open = f;
                selected = i;
                break;
            }
    if (openFolder)
        *openFolder = open;
    if (selectedItem)
        *selectedItem = selected;
    return folders;
}

void CNew::SetCurrentType(int type)
{
    m_nCurrentType = type;
    m_tree.MarkFoldersWithFilesOf(m_tree.GetRoot(), type);
    // Back to the root, since the folder open until now may hold nothing of the new type.
    m_pCurrentFolder = m_tree.GetRoot();
    m_nSelected = -1;
    FillList();
}

// --- the list -------------------------------------------------------------------

void CNew::FillList()
{
    // Rebuilds the list for the current folder, subfolders first and then files of the current
    // type. The selection is dropped because its index would refer to the old list.
    m_items.clear();
    m_nSelected = -1;
    CFSFilesTree::Node *folder = m_pCurrentFolder;
    if (!folder)
        return;
    for (const auto &child : folder->children) {
        if (!child->info.marked)
            continue;
        ListItem item;
        item.name = child->info.name;
        item.folder = true;
        item.image = 19;
        item.node = child.get();
        item.typeText = VArchiviBrowserString(msgFolderType);
        item.created = timeText(child->info.created);
        item.modified = timeText(child->info.modified);
        m_items.append(item);
    }
    const QString typeName = VArchiviType(m_nCurrentType);
    for (int i = 0; i < folder->info.files.size(); ++i) {
        const FSFileInfo_t &file = folder->info.files.at(i);
        if (file.type != m_nCurrentType)
            continue;
        ListItem item;
        item.name = file.name;
        item.image = file.type == 250 ? 18 : file.type + 1;
        // The position in the folder's unfiltered file list, not in m_items; ItemPath uses it to
        // find the file's extension.
        item.fileIndex = i;
        item.size = QStringLiteral("%1KB").arg(file.size);
        item.typeText = VArchiviBrowserString(msgModelOf) + typeName;
        item.created = timeText(file.created);
        item.modified = timeText(file.modified);
        m_items.append(item);
    }
}

QList<CFSFilesTree::Node *> CNew::ComboFolders() const
{
    QList<CFSFilesTree::Node *> chain;
    // Climbs from the current folder and prepends, so the root comes first and the current folder
    // last.
    for (CFSFilesTree::Node *n = m_pCurrentFolder; n; n = n->parent)
        chain.prepend(n);
    return chain;
}

void CNew::EnterFolder(CFSFilesTree::Node *node)
{
    if (!node)
        return;
    m_pCurrentFolder = node;
    FillList();
}

bool CNew::Up()
{
    if (!CanUp())
        return false;
    m_pCurrentFolder = m_pCurrentFolder->parent;
    // Refilling also clears the selection.
    FillList();
    return true;
}

QString CNew::CurrentPath() const
{
    return m_pCurrentFolder ? m_pCurrentFolder->info.path : QString();
}

QString CNew::Extension(int type) const
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind ? kind->GetExtensionIO() : QString();
}

QString CNew::ItemPath(int index) const
{
    // The empty result doubles as the index check for ShowProperties and Delete, which read
    // m_items only after it.
    if (index < 0 || index >= m_items.size() || !m_pCurrentFolder)
        return QString();
    const ListItem &item = m_items.at(index);
    QString path = CurrentPath();
    // A folder path such as a drive root may already end in a slash.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += item.name;
    // The file's own extension: on disk its case counts.
    if (!item.folder)
        path += QLatin1Char('.') + m_pCurrentFolder->info.files.at(item.fileIndex).extension;
    return path;
}

void CNew::SaveData()
{
    // With nothing or a folder selected, m_strModel keeps its earlier value.
    if (m_nSelected >= 0 && m_nSelected < m_items.size() && !m_items.at(m_nSelected).folder)
        m_strModel = ItemPath(m_nSelected);
}

// Answers 0 for an index out of range, 1 after entering a folder, and 2 when a model file was
// chosen and stored in m_strModel.
int CNew::OnDoubleClick(int index)
{
    if (index < 0 || index >= m_items.size())
        return 0;
    if (m_items.at(index).folder) {
        EnterFolder(m_items.at(index).node);
        return 1;
    }
    m_nSelected = index;
    SaveData();
    return 2;
}

// --- file operations ------------------------------------------------------------

bool CNew::IsInside(const QString &path) const
{
    if (m_strModelsPath.isEmpty())
        return false;
    const QFileInfo fi(path);
    // Tested before resolving, since the canonical path would be that of the link's target.
    if (fi.isSymLink())
        return false;
    const QString root = canonicalOrAbsolute(m_strModelsPath);
    const QString full = canonicalOrAbsolute(path);
    // The slash stops a sibling from matching: with root /a/models, /a/models2/x is outside. The
    // root itself is not inside either, so Paste compares it separately.
    return full.startsWith(root + QLatin1Char('/'));
}

void CNew::Reload()
{
    // The names are taken before loading, which frees the nodes m_pCurrentFolder points into. They
    // then find the same folder in the new tree; if it is gone or no longer matches, the root is
    // shown.
    const QStringList names = CFSFilesTree::NamesOf(m_pCurrentFolder);
    m_tree.LoadFrom(m_strModelsPath);
    m_tree.MarkFoldersWithFilesOf(m_tree.GetRoot(), m_nCurrentType);
    CFSFilesTree::Node *found = nullptr;
    m_pCurrentFolder = m_tree.SearchFolder(names, &found) ? found : m_tree.GetRoot();
    FillList();
}

bool CNew::Rename(int index, const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || index < 0 || index >= m_items.size())
        return false;
    const QString from = ItemPath(index);
    QString to = CurrentPath();
    if (!to.endsWith(QLatin1Char('/')))
        to += QLatin1Char('/');
    to += name;
    // The list holds files of the current type only, so its extension fits the item. The user
    // types the name without it.
    if (!m_items.at(index).folder)
        to += QLatin1Char('.') + Extension(m_nCurrentType);
    // The new name is a name, not a path elsewhere.
    if (name.contains(QLatin1Char('/')) || name == QStringLiteral("..") || !IsInside(from) || !IsInside(to)) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgOutside).arg(name), VPrompt::MB_ICONSTOP);
        return false;
    }
    // An existing target is refused, so a rename does not replace another model.
    if (QFileInfo::exists(to) || !QFile::rename(from, to)) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgNoRename).arg(m_items.at(index).name), VPrompt::MB_ICONSTOP);
        return false;
    }
    Reload();
    return true;
}

bool CNew::ShowProperties(int index)
{
    const QString path = ItemPath(index);
    if (path.isEmpty())
        return false;
    if (VDesktopFileProperties::Show(path))
        return true;
    VPrompt::Current().MessageBox(VArchiviBrowserString(msgNoProperties).arg(m_items.at(index).name), VPrompt::MB_ICONINFORMATION);
    return false;
}

bool CNew::Delete(const QList<int> &indexes)
{
    // Each item is tried on its own, and a failure does not stop the rest. With one of two items
    // trashed the list is reloaded, yet the result is false. An empty selection also gives false.
    bool any = false, ok = true;
    for (int index : indexes) {
        const QString path = ItemPath(index);
        if (path.isEmpty())
            continue;
        if (!IsInside(path)) {
            VPrompt::Current().MessageBox(VArchiviBrowserString(msgOutside).arg(m_items.at(index).name), VPrompt::MB_ICONSTOP);
            ok = false;
            continue;
        }
        if (QFile::moveToTrash(path)) {
            any = true;
        } else {
            VPrompt::Current().MessageBox(VArchiviBrowserString(msgNoTrash).arg(m_items.at(index).name), VPrompt::MB_ICONSTOP);
            ok = false;
        }
    }
    // Reloading waits until after the loop, because it rebuilds m_items and the remaining indexes
    // would then name other items.
    if (any)
        Reload();
    return ok && any;
}

QByteArray CNew::CopyRecord(bool cut, int index) const
{
    QByteArray bytes;
    if (index < 0 || index >= m_items.size())
        return bytes;
    // The order and the qint32 widths must match readRecord. The name goes in without its
    // extension, which Paste rebuilds from the type. Cutting changes nothing on disk until the
    // paste.
    VArchive ar(&bytes, VArchive::store);
    ar << qint32(cut ? 1 : 0) << CurrentPath() << qint32(m_nCurrentType) << m_items.at(index).name
       << qint32(m_items.at(index).folder ? 1 : 0);
    return bytes;
}

namespace {
struct Record {
    bool cut = false;
    QString folder;
    int type = -1;
    QString name;
    bool isFolder = false;
};

bool readRecord(const QByteArray &bytes, Record &r)
{
    try {
        QByteArray copy = bytes;
        VArchive ar(&copy, VArchive::load);
        // Read as qint32, the form in which CopyRecord stores the flags and the type, and
        // converted afterwards.
        qint32 cut = 0, type = 0, isFolder = 0;
        ar >> cut >> r.folder >> type >> r.name >> isFolder;
        r.cut = cut != 0;
        r.type = type;
        r.isFolder = isFolder != 0;
        return true;
    } catch (const VException &) {
        return false;
    }
}

bool copyTree(const QString &from, const QString &to)
{
    const QFileInfo fi(from);
    if (fi.isSymLink())
        return false;
    if (!fi.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkpath(to))
        return false;
    const QDir dir(from);
    // The filter lists hidden and system entries too, so that an item is not left behind unnoticed
    // when a move deletes the source. A link at any depth makes the copy fail.
    for (const QFileInfo &e : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.isSymLink() || !copyTree(e.filePath(), to + QLatin1Char('/') + e.fileName()))
            return false;
    return true;
}

// A free name in the folder: "name", "name (2)", "name (3)", ...
QString freeTarget(const QString &folder, const QString &name, const QString &suffix)
{
    QString target = folder + QLatin1Char('/') + name + suffix;
    // exists follows links and is false for a broken one, hence the second test. The number goes
    // before the suffix: name.ext, then name (2).ext.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = folder + QLatin1Char('/') + QStringLiteral("%1 (%2)").arg(name).arg(n) + suffix;
    return target;
}
} // namespace

QString CNew::RecordText(const QByteArray &record)
{
    Record r;
    // Unreadable bytes give an empty text, and -1 from RecordType.
    return readRecord(record, r) ? VArchiviBrowserString(msgRecord) + r.name : QString();
}

int CNew::RecordType(const QByteArray &record)
{
    Record r;
    return readRecord(record, r) ? r.type : -1;
}

bool CNew::Paste(const QByteArray &bytes)
{
    Record r;
    // Returns without a message, unlike the failures further down.
    if (!m_pCurrentFolder || !readRecord(bytes, r))
        return false;
    QString folder = r.folder;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Folders and unknown types get no suffix.
    const QString suffix = (!r.isFolder && VArchiviCreate::Find(r.type)) ? QLatin1Char('.') + Extension(r.type) : QString();
    const QString source = folder + QLatin1Char('/') + r.name + suffix;
    QString target = CurrentPath();
    if (target.endsWith(QLatin1Char('/')))
        target.chop(1);
    // The record comes from outside: its folder and name are checked like
    // any path, and nothing is taken from or put outside the models.
    if (r.name.contains(QLatin1Char('/')) || r.name == QStringLiteral("..") || !IsInside(source)
        || !(IsInside(target) || canonicalOrAbsolute(target) == canonicalOrAbsolute(m_strModelsPath))) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgOutside).arg(r.name), VPrompt::MB_ICONSTOP);
        return false;
    }
    // Copying into the folder of the source therefore gives a numbered duplicate instead of an
    // error.
    const QString to = freeTarget(target, r.name, suffix);
    // A folder is not pasted into itself or below itself.
    if (r.isFolder && (canonicalOrAbsolute(target) + QLatin1Char('/')).startsWith(canonicalOrAbsolute(source) + QLatin1Char('/'))) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgNoPaste).arg(r.name), VPrompt::MB_ICONSTOP);
        return false;
    }
    bool ok = false;
    if (r.cut) {
        ok = QFile::rename(source, to);
        // A rename can fail where copying works, as for a folder on another file system. The
        // source is removed only after the copy succeeded, so a failed copy leaves it in place.
        if (!ok && copyTree(source, to))
            ok = r.isFolder ? QDir(source).removeRecursively() : QFile::remove(source);
    } else {
        ok = copyTree(source, to);
    }
    if (!ok) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(msgNoPaste).arg(r.name), VPrompt::MB_ICONSTOP);
        return false;
    }
    Reload();
    return true;
}

// A selected folder rules pasting out, and so does a selected file while the clipboard holds the
// current type. With type 3 current and on the clipboard, one selected file gives false and an
// empty selection true. Indexes out of range are passed over.
bool CNew::CanPaste(const QList<int> &selected, int clipboardType) const
{
    for (int index : selected) {
        if (index < 0 || index >= m_items.size())
            continue;
        if (m_items.at(index).folder)
            return false;
        if (clipboardType == m_nCurrentType)
            return false;
    }
    return true;
}

QString CNew::GetToolTipText(int index) const
{
    if (index < 0 || index >= m_items.size() || m_items.at(index).folder)
        return QString();
    // Reads from the model file on each call; folders have no such text and give an empty one.
    return VArchiviModelFile::ReadDescription(ItemPath(index));
}
