#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// A demo made apart and put in the place of a folder's demo only once it is
// whole: until Commit the folder's files stay as they were, so a demo that
// cannot be made (a server that refuses its job, a full disk) costs the old
// one nothing. The new demo is made in a hidden folder inside the folder
// itself, on the same file system, so that moving it in is a rename.
class DemoStaging {
public:
    // Makes the folder (when missing) and the hidden folder inside it.
    // Throws VException when either cannot be made.
    explicit DemoStaging(const QString &folder);
    // Removes what Commit did not move in (a new demo left unfinished), and
    // the folder when this made it and it is empty again.
    ~DemoStaging();
    DemoStaging(const DemoStaging &) = delete;
    DemoStaging &operator=(const DemoStaging &) = delete;

    // Where the new demo is made.
    QString Path() const;
    // Puts the demo made in Path() in place of the folder's: the folder's
    // demo files are first moved aside, then every new file is moved in;
    // when one cannot be, what moved goes back. Throws VException (saying
    // where the old files are, should even that fail).
    void Commit();

private:
    // Moves each file (relative paths) from one folder to the other;
    // false at the first that cannot be moved, with the moved ones in done.
    static bool moveAll(const QStringList &files, const QString &from, const QString &to, QStringList &done);

    QString m_folder;
    bool m_madeFolder = false;
    std::unique_ptr<QTemporaryDir> m_new;
};
