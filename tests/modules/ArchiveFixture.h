#pragma once
// Test helpers of archive exports: a catalogue row added by hand, and what
// an archive holds, as a test compares it between two databases: the
// number of rows per table of its kind and one checksum over their values.
// Keys differ between databases, so a row is described by its values
// without its key columns, and each declared reference by the values of
// the row it points to.
#include "DemoData.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabaseCheck.h"
#include "VdbArchiveDef.h"
#include "VdbArchiveRows.h"
#include "VdbDatabase.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A catalogue row below parent (0: the top); its id.
inline long addCatalogueRow(VdbDatabase &db, long parent, int type, const QString &name, bool lavoro = false)
{
    db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([IdParent],[Type],[Name],[Delete],[IsUnico],[BancaDati],[Lavoro]) "
                              "VALUES (?,?,?,0,0,0,?)"),
               {parent ? QVariant(qlonglong(parent)) : QVariant(), type, name, lavoro ? 1 : 0});
    return long(db.GetLastInsertId());
}

struct ArchiveContent {
    QMap<QString, int> counts;
    QByteArray checksum;
    bool operator==(const ArchiveContent &o) const { return counts == o.counts && checksum == o.checksum; }
};

inline ArchiveContent archiveContent(VdbDatabase &db, int type, long id)
{
    ArchiveContent out;
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    const VdbArchiveDef *def = kind ? kind->GetDatabaseSchema() : nullptr;
    if (!def)
        return out;
    struct Row {
        QString table;
        QString text;
        QList<QPair<QString, qint64>> refs; // referenced table and key
    };
    QHash<QString, QHash<qint64, QString>> byKey; // table -> key -> text
    QList<Row> rows;
    for (const VdbTableDef &t : def->m_aTables) {
        const QString table = QString::fromUtf8(t.name);
        const QString archive = VdbArchiveRows::ArchiveColumn(*def, table);
        if (archive.isEmpty())
            continue;
        QStringList columns;
        QString key;
        for (const VdbFieldDef *f = t.fields; f->name; ++f) {
            columns << QStringLiteral("[%1]").arg(QString::fromUtf8(f->name));
            if (f->attrib & vdbFieldAutoKey)
                key = QString::fromUtf8(f->name);
        }
        QSqlQuery q = db.Query(QStringLiteral("SELECT %1 FROM [%2] WHERE [%3]=?").arg(columns.join(','), table, archive), {qlonglong(id)});
        int n = 0;
        while (q.next()) {
            ++n;
            Row row{table, {}, {}};
            qint64 k = 0;
            int i = 0;
            for (const VdbFieldDef *f = t.fields; f->name; ++f, ++i) {
                const QString name = QString::fromUtf8(f->name);
                if (name == key)
                    k = q.value(i).toLongLong();
                else if (f->refTable && QString::fromUtf8(f->refTable) != QLatin1String("Dedezov"))
                    row.refs.append({QString::fromUtf8(f->refTable), q.value(i).toLongLong()});
                else if (name != archive && !name.startsWith(QLatin1String("Id")))
                    row.text += name + QLatin1Char('=') + q.value(i).toString() + QLatin1Char(';');
            }
            if (!key.isEmpty())
                byKey[table].insert(k, row.text);
            rows.append(row);
        }
        out.counts.insert(table, n);
    }
    QStringList texts;
    for (const Row &r : std::as_const(rows)) {
        QString text = r.table + QLatin1Char(':') + r.text;
        for (const auto &ref : r.refs)
            text += QLatin1String("->") + byKey.value(ref.first).value(ref.second, QStringLiteral("(none)"));
        texts << text;
    }
    texts.sort();
    out.checksum = QCryptographicHash::hash(texts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex();
    return out;
}

inline char *toString(const ArchiveContent &c)
{
    QStringList parts;
    for (auto it = c.counts.begin(); it != c.counts.end(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return qstrdup((parts.join(' ') + QLatin1Char(' ') + QString::fromLatin1(c.checksum)).toUtf8().constData());
}

// A test class's demo data: the files in a temporary folder, the job
// database open, and new empty databases (catalogue and every kind's
// tables) on request.
class ArchiveDemoTest : public QObject {
protected:
    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_job;
    int m_targets = 0;

    QString demoFolder() const { return m_dir.filePath(QStringLiteral("demo")); }
    void openDemo()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<DemoData>(demoFolder());
        m_demo->Create();
        m_job.Open(DemoData::JobFile(demoFolder()));
    }
    void emptyDatabase(VdbDatabase &db)
    {
        db.Create(m_dir.filePath(QStringLiteral("target%1.db").arg(++m_targets)));
        QVERIFY(VArchiviDatabaseCheck(&db));
    }
};
