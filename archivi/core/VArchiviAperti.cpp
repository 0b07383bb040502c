#include "VArchiviAperti.h"
#include "VArchivi.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VdbSessionMark.h"
#include "VConfigRegistry.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDateTime>
#include <QSqlQuery>

QList<VArchiviAperti::ListArchivi> VArchiviAperti::s_listArchivi;

namespace {

VArchiviAperti::WhoHasItDialog g_dialog = nullptr;

// A server's marks name their holders; a file's marks only say whether
// they are held (a shared file has no logins).
bool marksOnServer(const VdbDatabase &database)
{
    return database.IsServer() && VdbConnectionString(database.GetName()).IsProviderPostgreSQL();
}

const QString kDatabaseSection = QStringLiteral("Database");
const QString kEntry = QStringLiteral("GestisciAperti");

enum : int {
    msgOpenedBy = 15193, // heading of the list of users that have the archive open
};

// Without the dialog the users are listed in a question through the prompt.
int askThroughPrompt(VdbDatabase *database, long id)
{
    QString text = VArchiviResource().LoadString(msgOpenedBy);
    QSqlQuery q = database->Query(VArchiviAperti::SessionsSql(*database), VArchiviAperti::SessionsValues(*database, id));
    while (q.next())
        text += QStringLiteral("\n%1 %2").arg(q.value(0).toString(), q.value(1).toString());
    return VPrompt::Current().MessageBox(text, VPrompt::MB_OKCANCEL | VPrompt::MB_ICONEXCLAMATION);
}

// On a file: the rows of archive id whose programs are still there. A
// program that ended without closing (a crash, a kill) left its row, but
// not its mark: such a row keeps nobody out.
long liveFileRows(VdbDatabase &database, long id)
{
    QList<qint32> rows;
    QSqlQuery q = database.Query(QStringLiteral("SELECT [Id] FROM [ArchiviAperti] WHERE [IdArchivio]=?"), {qint64(id)});
    while (q.next())
        rows << q.value(0).toInt();
    long live = 0;
    for (const qint32 row : std::as_const(rows)) {
        if (VdbSessionMark::IsHeld(database, row))
            ++live;
        else
            qInfo("archive %ld: the row %d of the open archives was left by a program that is gone", id, row);
    }
    return live;
}

// The programs other than this one's windows that have archive id open.
long openElsewhere(VdbDatabase &database, long id)
{
    if (!marksOnServer(database))
        return liveFileRows(database, id);
    // With the archive's rows, for the log: a row left behind is worth a line.
    VdbValues values = VArchiviAperti::SessionsValues(database, id);
    values << qlonglong(id);
    QSqlQuery q = database.Query(QStringLiteral("SELECT (SELECT COUNT(*) FROM (%1) vdb_sessions), (SELECT COUNT(*) FROM "
                                                "[ArchiviAperti] WHERE [IdArchivio]=?)")
                                     .arg(VArchiviAperti::SessionsSql(database)),
                                 values);
    const long programs = q.next() ? q.value(0).toInt() : 0;
    if (programs == 0 && q.value(1).toInt() > 0)
        qInfo("archive %ld: its rows of the open archives were left by programs that are gone", id);
    return programs;
}

// The connection to a server made again: the rows of the archives open
// on it get their marks again, as the old session's went with it.
void holdAgain(VdbDatabase &database)
{
    for (const VArchiviAperti::ListArchivi &entry : std::as_const(VArchiviAperti::s_listArchivi))
        if (entry.idRow && entry.archive->GetDatabase() == &database)
            VdbSessionMark::Hold(database, qint32(entry.idRow), qint32(entry.archive->GetId()));
}
[[maybe_unused]] const bool g_holdAgainInstalled = (VdbSessionMark::SetReconnectedHook(&holdAgain), true);

VArchivi *find(VdbDatabase &database, long id, int type, bool noReference)
{
    for (const VArchiviAperti::ListArchivi &entry : VArchiviAperti::s_listArchivi) {
        if (noReference && entry.reference)
            continue;
        VArchivi *a = entry.archive;
        if (!a->GetDatabase() || !a->GetDatabase()->IsSame(database) || a->GetId() != id)
            continue;
        if (type == VArchivi::NoType || a->GetType() == type)
            return a;
    }
    return nullptr;
}

} // namespace

VArchivi *VArchiviAperti::GetArchivio(VdbDatabase &database, long id, int type)
{
    return find(database, id, type, false);
}

VArchivi *VArchiviAperti::GetArchivioNoRif(VdbDatabase &database, long id, int type)
{
    return find(database, id, type, true);
}

int VArchiviAperti::IsArchivioUseDatabase(VdbDatabase *database)
{
    for (const ListArchivi &entry : s_listArchivi)
        if (entry.archive->GetDatabase() == database)
            return 1;
    return 0;
}

int VArchiviAperti::IsActivated()
{
    return VConfigRegistry().GetProfileInt(kDatabaseSection, kEntry, 1) != 0 ? 1 : 0;
}

bool VArchiviAperti::IsTracked(VdbDatabase *database)
{
    return database && database->IsServer() && IsActivated();
}

void VArchiviAperti::SetWhoHasItDialog(WhoHasItDialog dialog)
{
    g_dialog = dialog;
}

int VArchiviAperti::VerifyArchivio(VdbDatabase *database, long id, long type, int reference)
{
    if (!database)
        return 0;
    try {
        if (!reference && GetArchivioNoRif(*database, id, int(type))) {
            VPrompt::Current().MessageBox(VArchiviResource().LoadString(MsgAlreadyOpen), VPrompt::MB_ICONEXCLAMATION);
            return 0;
        }
        VArchiviCreate *kind = VArchiviCreate::Find(int(type));
        if (!reference && IsTracked(database) && kind && kind->IsMultiArchive()) {
            if (const long programs = openElsewhere(*database, id); programs > 0) {
                qInfo("archive %ld is open in %ld other program(s): the user is asked", id, programs);
                const int answer = g_dialog ? g_dialog(database, id) : askThroughPrompt(database, id);
                if (answer != VPrompt::IDOK)
                    return 0;
            }
        }
    } catch (const VException &e) {
        // The table may be unreadable; the archive opens all the same.
        e.ReportError();
    }
    return 1;
}

bool VArchiviAperti::IsOpenElsewhere(VdbDatabase &database, long id)
{
    return openElsewhere(database, id) > 0;
}

QString VArchiviAperti::SessionsSql(const VdbDatabase &database)
{
    if (!marksOnServer(database))
        return QStringLiteral("SELECT [Data],[Nome] FROM [ArchiviAperti] WHERE [IdArchivio]=?");
    // A program with the archive open holds its mark, whatever became of
    // its row: the name is the login the server knows for its session, the
    // time that of its own row (one that names another login tells none).
    // Within the time a program needs to come back after a restart of the
    // server, a row whose mark is not held yet may still be a program's.
    const QString marks = VdbSessionMark::ServerMarksSql();
    return QStringLiteral(
               "SELECT (SELECT MIN(r.[Data]) FROM [ArchiviAperti] r, %1 rm WHERE rm.pid = h.pid AND NOT rm.isgroup "
               "AND rm.mark = r.[Id] AND r.[IdArchivio] = ? AND r.[Nome] = h.login) AS [Data], h.login AS [Nome] "
               "FROM (SELECT DISTINCT m.pid, m.login FROM %1 m WHERE (m.isgroup AND m.mark = ?) OR (NOT m.isgroup AND m.mark "
               "IN (SELECT [Id] FROM [ArchiviAperti] WHERE [IdArchivio] = ?))) h "
               "UNION ALL SELECT r.[Data], r.[Nome] FROM [ArchiviAperti] r WHERE r.[IdArchivio] = ? AND %2 "
               "AND NOT EXISTS (SELECT 1 FROM %1 m WHERE NOT m.isgroup AND m.mark = r.[Id])")
        .arg(marks, VdbSessionMark::ServerJustStartedSql(database));
}

VdbValues VArchiviAperti::SessionsValues(const VdbDatabase &database, long id)
{
    const qlonglong archive = id;
    if (!marksOnServer(database))
        return {archive};
    return {archive, archive, archive, archive};
}

void VArchiviAperti::AddArchivio(VArchivi *archive, int reference)
{
    long idRow = 0;
    VdbDatabase *database = archive->GetDatabase();
    if (!reference && IsTracked(database)) {
        VdbRecordsetBase rs(database);
        rs.Open(QStringLiteral("SELECT * FROM [ArchiviAperti] WHERE [Id]=0"), VdbRecordsetBase::openDynamic);
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("IdArchivio"), qint64(archive->GetId()));
        rs.SetFieldValue(QStringLiteral("Data"), QDateTime::currentDateTime());
        rs.SetFieldValue(QStringLiteral("Nome"), database->GetUser());
        idRow = long(rs.Update());
        rs.Close();
        // Held while the archive is open, and gone with the program.
        VdbSessionMark::Hold(*database, qint32(idRow), qint32(archive->GetId()));
    }
    s_listArchivi.append({archive, reference, idRow});
}

void VArchiviAperti::RemoveArchivio(VArchivi *archive)
{
    for (qsizetype i = 0; i < s_listArchivi.size(); ++i) {
        const ListArchivi entry = s_listArchivi.at(i);
        if (entry.archive != archive)
            continue;
        VdbDatabase *database = archive->GetDatabase();
        if (entry.idRow && IsTracked(database)) {
            try {
                database->Delete(QStringLiteral("[ArchiviAperti]"), QStringLiteral("[Id]=?"), {qint64(entry.idRow)});
            } catch (const VException &e) {
                e.ReportError();
            }
            VdbSessionMark::Release(*database, qint32(entry.idRow), qint32(archive->GetId()));
        }
        s_listArchivi.removeAt(i);
        return;
    }
}

void VArchiviAperti::RemoveUser(VdbDatabase *database, const QString &user)
{
    if (!IsTracked(database))
        return;
    try {
        database->Delete(QStringLiteral("[ArchiviAperti]"), QStringLiteral("[Nome]=?"), {user});
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VArchiviAperti::RemoveUser(VdbDatabase *database)
{
    if (database)
        RemoveUser(database, database->GetUser());
}

void VArchiviAperti::RemoveDatabase(VdbDatabase *database)
{
    if (!IsTracked(database))
        return;
    try {
        database->Execute(QStringLiteral("DELETE FROM [ArchiviAperti]"));
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VArchiviAperti::RemoveArchivioRows(VdbDatabase *database, long id)
{
    if (!database || !id)
        return;
    try {
        database->Execute(QStringLiteral("DELETE FROM [ArchiviAperti] WHERE [IdArchivio]=?"), {qint64(id)});
    } catch (const VException &e) {
        e.ReportError();
    }
}

VArchivi *VArchiviGet(VdbDatabase &database, long id, int type)
{
    return VArchiviAperti::GetArchivio(database, id, type);
}

VArchivi *VArchiviGetNoRif(VdbDatabase &database, long id, int type)
{
    return VArchiviAperti::GetArchivioNoRif(database, id, type);
}
