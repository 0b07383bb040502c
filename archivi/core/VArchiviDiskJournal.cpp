/*
 * Renames files and folders below three subfolders of a database's root path and remembers each
 * finished rename, so that the caller can put them back in reverse order. The constructor fixes
 * the permitted roots once, and Move and Remove check their paths against them through IsAllowed.
 * A refused Move throws, while a refused Remove answers false. The static name helpers work on
 * text alone and never touch the disk.
 */
#include "VArchiviDiskJournal_p.h"
#include "VArchiviPaths.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool under(const QString &path, const QString &root)
{
    // The added slash keeps a sibling such as "Backup2" from counting as below "Backup"; the root
    // itself does not count either.
    return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

} // namespace

VArchiviDiskJournal::VArchiviDiskJournal(VdbDatabase *database)
{
    // Without a root path the list stays empty, so IsAllowed refuses every path.
    const QString root = VArchiviGetDatabaseAsRootPath(database);
    if (root.isEmpty())
        return;
    for (const char *sub : {"Elaborati", "Recycled/Elaborati", "Backup"})
        m_roots << QDir::cleanPath(root + QLatin1Char('/') + QLatin1String(sub));
}

bool VArchiviDiskJournal::IsAllowed(const QString &path) const
{
    // Cleaning resolves ".." in the text first: "R/Backup/../x" becomes "R/x", which is below none
    // of the roots.
    const QString clean = QDir::cleanPath(path);
    for (const QString &root : m_roots) {
        if (!under(clean, root))
            continue;
        // Links may not lead out either: the real folder holding the path
        // must lie below the real root.
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        const QString realParent = QFileInfo(QFileInfo(clean).absolutePath()).canonicalFilePath();
        // An item directly in a root has the root as its parent, which under() would reject, hence
        // the separate equality test. An empty canonical path means that the folder does not
        // exist, as for a target whose parent Move has still to create.
        if (realRoot.isEmpty() || realParent.isEmpty() || realParent == realRoot || under(realParent, realRoot))
            return true;
    }
    return false;
}

bool VArchiviDiskJournal::Exists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, which still occupies the name.
    return info.exists() || info.isSymLink();
}

bool VArchiviDiskJournal::Move(const QString &from, const QString &to)
{
    if (!Exists(from))
        return false;
    const auto refuse = [&](const QString &why) {
        VThrowGenericException(VArchiviLoadString(15960).arg(from, to, why));
    };
    if (!IsAllowed(from))
        VThrowGenericException(VArchiviLoadString(15961).arg(from));
    if (!IsAllowed(to))
        VThrowGenericException(VArchiviLoadString(15961).arg(to));
    // Tested before mkpath, so that a taken target leaves no new folders behind.
    if (Exists(to))
        refuse(VArchiviLoadString(15964));
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        refuse(VArchiviLoadString(15965));
    if (!QDir().rename(from, to))
        refuse(VArchiviLoadString(15966));
    // Recorded only after the rename succeeded, so Undo never meets a move that did not happen.
    m_done.emplace_back(from, to);
    return true;
}

void VArchiviDiskJournal::Undo()
{
    // After A to B and then B to C, C must return to B before B can return to A. Results are
    // ignored, so one failed step does not stop the others.
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
        QDir().mkpath(QFileInfo(it->first).absolutePath());
        QDir().rename(it->second, it->first);
    }
    m_done.clear();
}

bool VArchiviDiskJournal::Remove(const QString &path) const
{
    if (!IsAllowed(path))
        return false;
    const QFileInfo info(path);
    // A link to a folder is not emptied recursively, which would delete what it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool VArchiviDiskJournal::IsRowName(const QString &name)
{
    const QString n = RowName(name);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return false;
    // Whole parts are compared, so "a/../b" is refused and "a..b" passes.
    for (const QString &part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

QString VArchiviDiskJournal::RowName(const QString &name)
{
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString VArchiviDiskJournal::FolderName(const QString &name)
{
    const QString clean = VPathRemoveInvalidChars(name);
    // One character other than a dot is enough to keep the name: ".a" stays, "..." becomes "_".
    for (const QChar c : clean)
        if (c != QLatin1Char('.'))
            return clean;
    return QStringLiteral("_");
}
