#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class VdbDatabase;

// Moves of documents and folders on disk made for one catalogue change,
// kept so that they can be undone when a later step fails. Only paths
// inside the database's own document, recycle and backup folders are
// touched: a path from a row is a name below such a folder, never absolute,
// never climbing out with "..".
class VArchiviDiskJournal {
public:
    explicit VArchiviDiskJournal(VdbDatabase *database);

    // Moves a file or folder. False (nothing done) when `from` is missing.
    // Throws a VException, having moved nothing, when a path lies outside the
    // database's folders, the target exists or the system refuses.
    bool Move(const QString &from, const QString &to);
    // Moves everything back, last move first.
    void Undo();
    int GetCount() const { return int(m_done.size()); }

    // Whether the path lies inside one of the database's folders.
    bool IsAllowed(const QString &path) const;
    // Removes a file or folder below the database's folders; false when it
    // is outside them or cannot be removed.
    bool Remove(const QString &path) const;

    // A name read from a row that may be joined to one of the folders:
    // relative, without "..". "\" in it stands for a folder separator.
    static bool IsRowName(const QString &name);
    static QString RowName(const QString &name);
    static bool Exists(const QString &path);
    // A catalogue name as a folder name: characters invalid in file names
    // removed; a name left empty or of dots only becomes "_", so that it
    // never names the folder above.
    static QString FolderName(const QString &name);

private:
    QStringList m_roots;
    std::vector<std::pair<QString, QString>> m_done;
};
