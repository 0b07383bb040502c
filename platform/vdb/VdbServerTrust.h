#pragma once
#include "vdb_export.h"

#include "VResourceLanguage.h"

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
// policy. Code is trusted when the login itself owns it, a superuser, or
// the job's owner role (the owner of its database) while every login that
// may act as that role is a superuser or may change roles itself, as where
// its members are the administrators; never a group that people share. For
// a superuser login only a superuser's, since he is every role. The job's
// tables live in the schema "public".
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
            Owner, // table: a table of the job; owner: its owner; function: a person among the owner's members
            TriggerRight, // table: a table of the job on which owner may add triggers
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
    // The same over every table of the job's schema, read and written.
    QList<Finding> CheckJob() const;
    // A finding as a person reads it ("the table x belongs to \"mario\"").
    static QString Describe(const Finding &finding, VResourceLanguage::Language language);

    // At a connection made (an open, a connection made again): a login that
    // may change roles works in the job only where nothing of the job that
    // someone it is not may write runs with its rights. Throws VdbException
    // naming the first thing found (the rest in the log) and the way out.
    // One check per connection: what it finds trusted also decides who may
    // add code later (owners, CREATE on the schema, TRIGGER on the tables).
    void GuardConnection();

private:
    // Who the trusted owners are, asked once per check.
    struct Owners {
        bool super = false;
        QString jobOwner; // the owner of the job's database
        qint64 jobOwnerOid = 0;
        QString person; // a login that may act as jobOwner but is no administrator
    };
    Owners AskOwners() const;
    static QString Trusted(const Owners &owners, const QString &role);
    QList<Finding> Scan(const QString &read, const QString &written) const;
    // Runs a statement that takes a lock, waiting at most `seconds`; false
    // when the lock stayed held all the while.
    bool Wait(const QString &statement, int seconds);
    QList<Finding> Rows(Finding::Kind kind, const QString &sql) const;
    // What reading the tables runs (column types, rules, row security),
    // and who may create in the job's schema, after what was found.
    QList<Finding> CheckRead(QList<Finding> found, const QString &tables, const QString &trusted, const Owners &owners) const;

    VdbDatabase &m_database;
};
