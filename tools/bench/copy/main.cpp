// bench_copy [<articles> [<folder>]]
//
// Makes the demo data with a price list of that many articles (100,000 by
// default) in the first data bank and times, best of three, each into a new
// database with every kind's tables:
// - the archive copy of the price list (catalogue row, components, every
//   row of its tables with new ids and references translated, one
//   transaction);
// - the sqlite3 shell copying the same tables' rows of the archive with
//   INSERT ... SELECT across an attached database, in one transaction.
// Prints the rows, both rates and the ratio of the copy's rate to the
// shell's (at least 0.5 is the aim). With a folder, the last copy's
// database is left there as copy.db, to compare builds by their dumps.
#include "DemoData.h"
#include "VArchiviCopy.h"
#include "VArchiviCopyMap.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VProgressHeadless.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

void newDatabase(const QString &file, bool forShell = false)
{
    VdbDatabase db;
    db.Create(file);
    if (!VArchiviDatabaseCheck(&db))
        throw VException(QStringLiteral("schema not created: %1").arg(file));
    if (!forShell)
        return;
    // The shell knows no collation of ours, which columns and indexes use:
    // the indexes go (the copy keeps them, so the shell's task is the
    // lighter one and the ratio errs against the copy).
    QStringList names;
    QSqlQuery q = db.Query(QStringLiteral("SELECT [name] FROM [sqlite_master] WHERE [type]='index' AND [sql] IS NOT NULL"));
    while (q.next())
        names << q.value(0).toString();
    for (const QString &name : names)
        db.Execute(QStringLiteral("DROP INDEX [%1]").arg(name));
}

// The shell's script: the rows of the archive's tables, all columns but the
// counter key, in one transaction.
QString shellScript(const QString &target, long archive)
{
    QString sql = QStringLiteral("ATTACH '%1' AS t;\nBEGIN;\n").arg(QString(target).replace(QLatin1Char('\''), QStringLiteral("''")));
    const VdbArchiveDef *def = VArchiviCreate::Find(0)->GetDatabaseSchema();
    for (const VdbTableDef &t : def->m_aTables) {
        QStringList columns;
        QString archiveColumn;
        for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
            if (f->attrib & vdbFieldAutoKey)
                continue;
            columns << QStringLiteral("\"%1\"").arg(QString::fromUtf8(f->name));
            if (archiveColumn.isEmpty() && f->refTable && f->refCascade && QString::fromUtf8(f->refTable) == QLatin1String("Dedezov"))
                archiveColumn = QString::fromUtf8(f->name);
        }
        if (archiveColumn.isEmpty())
            continue;
        sql += QStringLiteral("INSERT INTO t.\"%1\" (%2) SELECT %2 FROM main.\"%1\" WHERE \"%3\"=%4;\n")
                   .arg(QString::fromUtf8(t.name), columns.join(QLatin1Char(',')), archiveColumn)
                   .arg(archive);
    }
    return sql + QStringLiteral("COMMIT;\n");
}

long countRows(VdbDatabase &db, long archive)
{
    long total = 0;
    for (const VdbTableDef &t : VArchiviCreate::Find(0)->GetDatabaseSchema()->m_aTables) {
        long n = 0;
        db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(QString::fromUtf8(t.name)), QStringLiteral("[IdArchivio]=?"),
                  {qlonglong(archive)});
        total += n;
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int articles = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    try {
        QTemporaryDir dir;
        DemoData demo(dir.path(), DemoData::Options{articles, 0});
        demo.Create();
        const QString bankFile = DemoData::BankFile(dir.path(), 1);
        VdbDatabase bank;
        bank.Open(bankFile);
        const long source = demo.IdElenco(1);
        const long rows = countRows(bank, source);

        double copyMs = 1e12, shellMs = 1e12;
        long copied = 0;
        for (int run = 0; run < 3; ++run) {
            const QString copyFile = dir.filePath(QStringLiteral("copy%1.db").arg(run));
            const QString shellFile = dir.filePath(QStringLiteral("shell%1.db").arg(run));
            newDatabase(copyFile);
            newDatabase(shellFile, true);

            VdbDatabase target;
            target.Open(copyFile);
            VArchiviTable from(&bank), to(&target);
            from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
            to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
            VProgressHeadless progress;
            QElapsedTimer t;
            t.start();
            const long id = VArchiviCopy(&from, source, &to, 0, nullptr, 0, nullptr, &progress);
            copyMs = std::min(copyMs, t.nsecsElapsed() / 1e6);
            if (id == 0)
                throw VException(QStringLiteral("the copy failed"));
            copied = countRows(target, id);

            QProcess shell;
            t.restart();
            shell.start(QStringLiteral("sqlite3"), {bankFile});
            shell.write(shellScript(shellFile, source).toUtf8());
            shell.closeWriteChannel();
            if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
                throw VException(QStringLiteral("sqlite3: %1").arg(QString::fromLocal8Bit(shell.readAllStandardError())));
            shellMs = std::min(shellMs, t.nsecsElapsed() / 1e6);
        }
        if (argc > 2) {
            const QString kept = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("copy.db"));
            QFile::remove(kept);
            if (!QFile::copy(dir.filePath(QStringLiteral("copy2.db")), kept))
                throw VException(QStringLiteral("cannot write %1").arg(kept));
        }
        const double copyRate = rows / (copyMs / 1000.0);
        const double shellRate = rows / (shellMs / 1000.0);
        std::printf("articles: %d, rows of the price list: %ld, copied: %ld\n", articles, rows, copied);
        std::printf("archive copy: %.1f ms (%.0f rows/s)\n", copyMs, copyRate);
        std::printf("sqlite3 INSERT ... SELECT: %.1f ms (%.0f rows/s)\n", shellMs, shellRate);
        std::printf("ratio copy rate / shell rate: %.2f\n", copyRate / shellRate);
        return copied == rows ? 0 : 1;
    } catch (const VException &e) {
        std::fprintf(stderr, "bench_copy: %s\n", qPrintable(e.fullMessage()));
        return 2;
    }
}
