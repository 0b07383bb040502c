#pragma once
#include <QString>
#include <QStringList>

// The layer's dialect as PostgreSQL reads it:
// - [Name] and "Name" become "name": every name of the program is folded to
//   lower case, as the server folds a name written without quotes, so that
//   a bracketed and a bare name reach the same table;
// - SELECT TOP n becomes a LIMIT; UCase/UPPER and LCase/LOWER become the
//   layer's Unicode-aware functions; IFNULL and IsNull become COALESCE, and
//   IFNULL(x, x'') (the file engine's form of "NULLs equal" in a unique
//   index) is x itself, since the server's unique indexes compare NULLs
//   as equal by themselves;
// - x'..' binary literals become bytea; a subquery in FROM or JOIN without
//   a name gets one (the server requires it);
// - "DROP INDEX t.i" and "ALTER TABLE t DROP CONSTRAINT i" drop the
//   engine's index of that table.
// Quoted texts are never touched. "?" placeholders split the statement into
// parts, so that values go in as $n parameters or as literals.
class VdbPgDialect {
public:
    // The statement without its placeholders: Parts().size() is one more
    // than the number of "?".
    struct Statement {
        QStringList parts;
        // An INSERT that gives nothing back of its own: the server can
        // tell the new id in the same round trip.
        bool plainInsert = false;
        int Placeholders() const { return int(parts.size()) - 1; }
        // With $1, $2, ... for the placeholders.
        QString Positional() const;
        // With the given literals (one per placeholder) in their place.
        QString WithLiterals(const QStringList &literals) const;
    };

    static Statement Translate(const QString &sql);

    // A name of the program as the server keeps it: folded to lower case
    // and shortened to the server's limit (a long name keeps a hash of the
    // whole so that two long names stay apart).
    static QString ObjectName(const QString &name);
    // The same in double quotes, ready for a statement.
    static QString Quoted(const QString &name);

    // A trigger in the server dialect ("ON t FOR INSERT, UPDATE AS ...
    // IF EXISTS (...) BEGIN ROLLBACK TRANSACTION RAISERROR('text',16,1)
    // END ...") as the server's function and statement triggers, named
    // after `name`. Throws VdbException for a form it does not know.
    static QStringList ServerTrigger(const QString &name, const QString &text);
    // The names of the triggers ServerTrigger makes.
    static QStringList ServerTriggerNames(const QString &name, const QString &text);
};
