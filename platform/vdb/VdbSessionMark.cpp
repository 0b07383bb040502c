#include "VdbSessionMark.h"

#include "VdbDatabase.h"
#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VdbEngine_p.h"
#include "VdbSettings_p.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The first key of the server's two-key advisory locks that are marks: one
// space of its own beside the layer's other locks (which take one key).
constexpr qint32 kMarkSpace = 0x41706572; // "Aper"
// The first key of the groups' marks (shared locks).
constexpr qint32 kGroupSpace = 0x41724772; // "ArGr"

bool onServer(const VdbDatabase &database)
{
    return !VdbConnectionString(database.GetName()).IsProviderMSJet();
}

// The marks file of each database file this process marks, open for the
// life of the process: its locks live as long as this description.
// A child made by fork shares its parent's descriptions (and their locks):
// it opens its own.
QMutex g_filesLock;
QHash<QString, int> g_files;
pid_t g_filesOf = 0;

int openMarks(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    if (fd < 0 && errno != ENOENT)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

int heldFile(const QString &path)
{
    QMutexLocker locker(&g_filesLock);
    if (g_filesOf != ::getpid()) {
        g_files.clear();
        g_filesOf = ::getpid();
    }
    if (const auto it = g_files.constFind(path); it != g_files.cend())
        return *it;
    const int fd = openMarks(path, true);
    if (fd >= 0)
        g_files.insert(path, fd);
    return fd;
}

struct flock byteOf(qint32 mark, short type)
{
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(mark);
    lock.l_len = 1;
    return lock;
}

// ", f(space, group)" for a mark of a group; nothing without one.
QString groupCall(const char *function, qint32 group)
{
    return group ? QStringLiteral(", %1(%2, %3)").arg(QLatin1String(function)).arg(kGroupSpace).arg(group) : QString();
}

VdbSessionMark::ReconnectedHook g_reconnected = nullptr;

} // namespace

void VdbSessionMark::SetReconnectedHook(ReconnectedHook hook)
{
    g_reconnected = hook;
}

void VdbSessionMark::Reconnected(VdbDatabase &database)
{
    if (g_reconnected)
        g_reconnected(database);
}

QString VdbSessionMark::MarksFile(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-aperti");
}

void VdbSessionMark::Hold(VdbDatabase &database, qint32 mark, qint32 group)
{
    if (onServer(database)) {
        try {
            // Never waits: the marks are numbered by rows nobody else has,
            // and a group's mark is shared. Once per session: a mark held
            // already is not stacked, nor is its group's.
            database.Query(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)%1 WHERE NOT EXISTS (SELECT 1 FROM pg_locks "
                                          "WHERE locktype = 'advisory' AND pid = pg_backend_pid() AND classid = CAST(? AS oid) "
                                          "AND objid = CAST(? AS oid) AND objsubid = 2)")
                               .arg(groupCall("pg_try_advisory_lock_shared", group)),
                           {kMarkSpace, mark, kMarkSpace, mark});
        } catch (const VException &e) {
            qWarning().noquote() << "vdb: the mark" << mark << "of" << database.GetShowText() << "cannot be held:" << e.message();
        }
        database.KeepConnected();
        return;
    }
    const QString file = database.GetFilePath();
    if (file.isEmpty())
        return;
    const int fd = heldFile(MarksFile(file));
    struct flock lock = byteOf(mark, F_RDLCK);
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        qWarning().noquote() << "vdb: the mark" << mark << "of" << file << "cannot be held:" << std::strerror(errno);
}

void VdbSessionMark::Release(VdbDatabase &database, qint32 mark, qint32 group)
{
    if (onServer(database)) {
        try {
            // Only a mark this session holds; a connection made again since
            // holds none, and the server says so with a warning only.
            // The group's mark goes with it: Hold took the two together.
            database.Query(QStringLiteral("SELECT pg_advisory_unlock(?, ?)%1 FROM pg_locks WHERE locktype = 'advisory' "
                                          "AND pid = pg_backend_pid() AND classid = CAST(? AS oid) AND objid = CAST(? AS oid) "
                                          "AND objsubid = 2")
                               .arg(groupCall("pg_advisory_unlock_shared", group)),
                           {kMarkSpace, mark, kMarkSpace, mark});
        } catch (const VException &) {
            // Gone with its connection anyway.
        }
        return;
    }
    const QString file = database.GetFilePath();
    if (file.isEmpty())
        return;
    QMutexLocker locker(&g_filesLock);
    const auto it = g_files.constFind(MarksFile(file));
    if (g_filesOf != ::getpid() || it == g_files.cend())
        return;
    struct flock lock = byteOf(mark, F_UNLCK);
    ::fcntl(*it, F_OFD_SETLK, &lock);
}

QString VdbSessionMark::ServerMarksSql()
{
    return QStringLiteral("(SELECT l.pid AS pid, l.classid = CAST(%1 AS oid) AS isgroup, CAST(l.objid AS bigint) "
                          "AS mark, CAST(s.usename AS text) AS login FROM pg_locks l LEFT JOIN pg_stat_activity s "
                          "ON s.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                          "AND l.classid IN (CAST(%1 AS oid), CAST(%2 AS oid)) "
                          "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()))")
        .arg(kGroupSpace)
        .arg(kMarkSpace);
}

int VdbSessionMark::ComeBackSeconds(const VdbDatabase &database)
{
    // A program hears of the restart at once (the server ends its
    // sessions), tries every second or so, and connects within the bound.
    constexpr int kNoticeAndRetry = 10;
    const VdbEngine *engine = database.Engine();
    const int bound = engine && engine->IsServer() ? engine->ServerTimeout() : vdb_p::DatabaseSettings().serverTimeout;
    return bound + kNoticeAndRetry;
}

QString VdbSessionMark::ServerJustStartedSql(const VdbDatabase &database)
{
    return QStringLiteral("now() - pg_postmaster_start_time() < interval '%1 seconds'").arg(ComeBackSeconds(database));
}

bool VdbSessionMark::IsHeld(VdbDatabase &database, qint32 mark)
{
    if (onServer(database)) {
        long held = 0;
        database.Lookup(held, QStringLiteral("COUNT(*)"), QStringLiteral("pg_locks"),
                        QStringLiteral("locktype = 'advisory' AND granted AND classid = CAST(? AS oid) AND objid = CAST(? AS oid) "
                                       "AND objsubid = 2 AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
                        {kMarkSpace, mark});
        return held > 0;
    }
    const QString file = database.GetFilePath();
    if (file.isEmpty())
        return false;
    // A description of its own: a lock of this process's marks file
    // counts as another's here, as it should.
    const int fd = openMarks(MarksFile(file), false);
    if (fd < 0)
        return false;
    struct flock lock = byteOf(mark, F_WRLCK);
    const bool asked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0;
    ::close(fd);
    return asked && lock.l_type != F_UNLCK;
}
