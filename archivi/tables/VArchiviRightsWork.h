#pragma once
#include "dedezov_export.h"

#include <QString>
#include <QStringList>

class VdbDatabase;

// The start of a transaction of a job on a server that reads or writes the
// rights rows as a login stronger than a person of the job (an
// administrator, a login that changes roles): the job's schema alone on the
// path, the tables locked against a change of what runs on them (a bounded
// wait), and nothing there that someone the login is not could have written
// to run with its rights. The rights file and the "Protezione" page both
// start here.
class DEDEZOV_EXPORT VArchiviRightsWork {
public:
    // Which work it is, for the words of a refusal.
    enum class Work { File, Page };

    // The job's table of the rights rows, as the server keeps its name.
    static QString RightsTable() { return QStringLiteral("databasepermission"); }

    // Within the open transaction: `read` and `written` are tables of the
    // job's schema. Throws VException naming the first thing found (the
    // others in the log), or a table held past the bound.
    static void Enter(VdbDatabase &database, Work work, const QString &login, const QStringList &read,
                      const QStringList &written);
    // Whether Enter must guard the work of the database's login: on a
    // PostgreSQL server, an administrator or a login that may change the
    // server's roles. A person whose rights are
    // no more than the job's runs the job's own code as anyone of it does.
    static bool Guards(VdbDatabase &database);
};
