#pragma once
#include "vdb_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class VdbDatabase;

// What of a job database on a PostgreSQL server would run with the rights
// of the connection's login although someone else may write it. A login
// that changes roles (a superuser, a login with CREATEROLE) must not run
// the code of a person of the job: a function of the job's schema that
// overloads one of the server's, a trigger on a table it writes, a default
// or a check of that table calling a function, a rule, a row security
// policy. Code is trusted when a superuser owns it, or a role the login
// already is (its member); for a superuser login only a superuser's, since
// he is every role. The job's tables live in the schema "public".
//
// Everything here works inside the open transaction of the caller, which
// must hold the locks (LockTable) before it asks Check.
class VDB_EXPORT VdbServerTrust {
public:
    struct Finding {
        enum class Kind {
            Creator, // owner: a role that may create functions in the job's schema
            Function, // what: a function or operator of the job's schema
            Trigger, // what: the trigger; function: what it runs
            TableFunction, // function: called by a default, check or index of table
            ColumnType, // what: the column; function: its type
            TableCode, // what: rules, row security or a view in place of table
        };
        Kind kind;
        QString what, table, function, owner;
        // A function of the job's schema with the name of one of the
        // server's: the statements may reach it in the server's place.
        bool overload = false;
    };

    explicit VdbServerTrust(VdbDatabase &database);

    // The schema of the job's tables; a search path that holds nothing else
    // (the server's own catalogue comes first all the same).
    static QString Schema() { return QStringLiteral("public"); }
    // For the rest of the transaction: only the job's schema on the path.
    void PinPath();
    // Whether the connection's login may change the server's roles (a
    // superuser, a login with CREATEROLE).
    bool ChangesRoles() const;

    // Takes the transaction's advisory lock of that key, waiting at most
    // `seconds`; false when another connection held it all the while.
    bool LockAdvisory(qint64 key, int seconds);
    // Who holds that advisory lock in this database: "login (process N)",
    // one each; empty when nobody does.
    QStringList AdvisoryHolders(qint64 key) const;
    // Locks a table of the job's schema in that mode ("SHARE ROW
    // EXCLUSIVE", ...) until the transaction ends, waiting at most
    // `seconds`; false when other connections held it all the while.
    // A refusal of the server (no right to lock it) throws VdbException.
    bool LockTable(const QString &table, const QString &mode, int seconds);
    // Who holds a lock on that table of the job's schema, as above.
    QStringList TableHolders(const QString &table) const;

    // What would run with the login's rights, reading `read` and writing
    // `written` (tables of the job's schema, names as the server keeps
    // them), that someone the login is not may change:
    // overloads of the server's functions first, then triggers, then the
    // rest. Empty when nothing.
    QList<Finding> Check(const QStringList &read, const QStringList &written) const;

private:
    QString Trusted(const QString &owner) const;
    // Runs a statement that takes a lock, waiting at most `seconds`; false
    // when the lock stayed held all the while.
    bool Wait(const QString &statement, int seconds);
    QList<Finding> Rows(Finding::Kind kind, const QString &sql) const;
    // What reading the tables runs (column types, rules, row security),
    // and who may create in the job's schema, after what was found.
    QList<Finding> CheckRead(QList<Finding> found, const QString &tables, const QString &trusted) const;

    VdbDatabase &m_database;
};
