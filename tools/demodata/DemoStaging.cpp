/*
 * Swaps a folder's demo for a newly made one by renames, with a way back when a rename fails. The
 * constructor makes a temporary folder inside the target, the caller fills it through Path(), and
 * Commit moves the old files to a second temporary folder and the new ones in. File lists are kept
 * relative, so the same entry serves in whichever folder it is moved to. Both temporary folders
 * delete what is left in them when they go.
 */
#include "DemoStaging.h"

#include "DemoData.h"

#include "VException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The demo's files below folder, as paths relative to it.
QStringList demoFilesBelow(const QString &folder)
{
    QStringList files = DemoData::FilesThere(folder);
    for (QString &file : files)
        file = QDir(folder).relativeFilePath(file);
    return files;
}

} // namespace

DemoStaging::DemoStaging(const QString &folder)
    : m_folder(QFileInfo(folder).absoluteFilePath()) // relative paths below it then hold
{
    // Noted before mkpath, after which the folder exists either way.
    m_madeFolder = !QFileInfo::exists(m_folder);
    if (!QDir().mkpath(m_folder))
        throw VException(QStringLiteral("Impossibile creare la cartella %1 / Cannot make the folder %1").arg(m_folder));
    m_new = std::make_unique<QTemporaryDir>(QDir(m_folder).filePath(QStringLiteral(".demo-nuova-XXXXXX")));
    if (!m_new->isValid())
        throw VException(QStringLiteral("Impossibile preparare la nuova demo in %1: %2 / Cannot prepare the new demo in %1: %2")
                             .arg(m_folder, m_new->errorString()));
}

DemoStaging::~DemoStaging()
{
    // The hidden folder lies inside m_folder, so it goes first; rmdir then removes m_folder only
    // if it is empty.
    m_new.reset();
    if (m_madeFolder)
        QDir().rmdir(m_folder);
}

QString DemoStaging::Path() const
{
    return m_new->path();
}

// On failure, done still lists the files already moved, which is what Commit needs to undo them.
bool DemoStaging::moveAll(const QStringList &files, const QString &from, const QString &to, QStringList &done)
{
    for (const QString &file : files) {
        const QString target = QDir(to).filePath(file);
        // QFile::rename never overwrites: the place was emptied first.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::rename(QDir(from).filePath(file), target))
            return false;
        done << file;
    }
    return true;
}

void DemoStaging::Commit()
{
    // On success this folder's destructor deletes the previous demo.
    QTemporaryDir aside(QDir(m_folder).filePath(QStringLiteral(".demo-precedente-XXXXXX")));
    if (!aside.isValid())
        throw VException(QStringLiteral("Impossibile spostare la demo precedente in %1: %2 / Cannot move the previous demo in %1: %2")
                             .arg(m_folder, aside.errorString()));
    const QStringList oldFiles = demoFilesBelow(m_folder);
    const QStringList newFiles = demoFilesBelow(Path());
    QStringList movedAside, movedIn;
    // New files move only once every old one is aside. If the second of two old files fails,
    // movedAside holds just the first and movedIn is empty.
    if (moveAll(oldFiles, m_folder, aside.path(), movedAside) && moveAll(newFiles, Path(), m_folder, movedIn))
        return;
    // Back as it was: the new files to where they were made, the old ones
    // to their places.
    QStringList back;
    // New files leave first, since a rename fails while the old file's place is taken.
    const bool restored = moveAll(movedIn, m_folder, Path(), back) && moveAll(movedAside, aside.path(), m_folder, back);
    if (!restored) {
        // Otherwise the destructor would delete the old files still in there.
        aside.setAutoRemove(false);
        throw VException(QStringLiteral("La nuova demo non è stata messa al posto della precedente, i cui file sono ora in %1 / "
                                        "The new demo was not put in place of the previous one, whose files are now in %1")
                             .arg(aside.path()));
    }
    throw VException(QStringLiteral("La nuova demo non è stata messa al posto della precedente, che resta / "
                                    "The new demo was not put in place of the previous one, which stays"));
}
