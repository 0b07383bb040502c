#pragma once
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// The suite's libraries that another loads by name when it first needs
// them, from the folder it lies in itself. Only a library file that nobody
// but its owner can change is loaded: the file (the target of a link) and
// its folders must belong to this user or to root and must not be writable
// by others. Inline: the program's start library, which links Qt's core
// alone, checks its libraries the same way.
namespace VLibraryFile {

// The folder of the library (or program) that holds `anchor`: an address
// in it and nowhere else (not an exported function's, which may be the
// program's own entry for it). Empty when none does.
inline QString FolderOf(const void *anchor)
{
    Dl_info info{};
    if (::dladdr(anchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// Whether a file or folder belongs to this user or to root and no one
// else may write it; the reason when not.
inline bool IsOwnedSafely(const QString &path, QString *why)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (why)
            *why = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    if (st.st_uid != 0 && st.st_uid != ::getuid()) {
        if (why)
            *why = QStringLiteral("%1 belongs to another user").arg(path);
        return false;
    }
    if (st.st_mode & S_IWOTH) {
        if (why)
            *why = QStringLiteral("%1 is writable by others").arg(path);
        return false;
    }
    return true;
}

// Whether a library file may be loaded; the reason when it may not.
inline bool IsSafeToLoad(const QString &file, QString *why = nullptr)
{
    const QFileInfo info(file);
    if (!info.isAbsolute()) {
        if (why)
            *why = QStringLiteral("%1 is not an absolute path").arg(file);
        return false;
    }
    // Check what would really be loaded: the target of a link, and its folder.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty()) {
        if (why)
            *why = QStringLiteral("%1 does not exist").arg(file);
        return false;
    }
    return IsOwnedSafely(target, why) && IsOwnedSafely(QFileInfo(target).absolutePath(), why) && IsOwnedSafely(info.absolutePath(), why);
}

} // namespace VLibraryFile
