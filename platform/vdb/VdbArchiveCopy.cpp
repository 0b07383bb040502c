#include "VdbArchiveCopy.h"

#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbSqliteEngine_p.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"
#include "VProgress.h"

#include <QSet>
#include <algorithm>
#include <QSqlQuery>
#include <sqlite3.h>
#include <vector>

namespace {

// How often the user's wish to stop is asked, in rows.
constexpr qint64 kCancelEvery = 512;

QString quoted(const char *name)
{
    return QLatin1Char('[') + QString::fromUtf8(name) + QLatin1Char(']');
}

void collectTables(const VdbArchiveDef &def, std::vector<const VdbTableDef *> &tables)
{
    for (const VdbTableDef &t : def.m_aTables)
        tables.push_back(&t);
    for (const VdbArchiveDef *sub : def.m_aSubDefs)
        if (sub)
            collectTables(*sub, tables);
}

bool isCatalogueReference(const VdbFieldDef &f)
{
    return f.refTable && f.refCascade && VdbArchiveCopy::CatalogueTable().compare(QString::fromUtf8(f.refTable), Qt::CaseInsensitive) == 0;
}

// A reference whose target row was not copied yet when its row was written.
struct Fixup {
    const VdbTableDef *table;
    const VdbFieldDef *key;
    const VdbFieldDef *column;
    long newId;
    long oldValue;
};

// One column of the insert and where its value comes from.
struct Column {
    const VdbFieldDef *field;
    int sourceIndex;           // in the select
    bool archive = false;      // takes the target archive
    VdbTableMaps::Map *map = nullptr; // translates a reference
    bool pending = false;      // the referenced table is copied later (or is this one)
};

// Tables whose rows others refer to come first, so that references are
// translated as rows are written; the definition's order among equals, and
// for tables that refer to each other.
void orderReferencedFirst(std::vector<const VdbTableDef *> &tables)
{
    std::vector<const VdbTableDef *> ordered;
    QSet<QString> placed;
    auto ready = [&](const VdbTableDef *t) {
        const QString self = QString::fromUtf8(t->name).toCaseFolded();
        for (const VdbFieldDef *f = t->fields; f && f->name; ++f) {
            if (!f->refTable)
                continue;
            const QString ref = QString::fromUtf8(f->refTable).toCaseFolded();
            if (ref == self || placed.contains(ref))
                continue;
            for (const VdbTableDef *other : tables)
                if (QString::fromUtf8(other->name).toCaseFolded() == ref)
                    return false;
        }
        return true;
    };
    while (!tables.empty()) {
        auto next = std::find_if(tables.begin(), tables.end(), ready);
        if (next == tables.end())
            next = tables.begin();
        placed.insert(QString::fromUtf8((*next)->name).toCaseFolded());
        ordered.push_back(*next);
        tables.erase(next);
    }
    tables = std::move(ordered);
}

// A statement of the embedded engine, finalized on every way out.
class Statement {
public:
    Statement(const VdbDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
    {
        m_handle = VdbSqliteEngine::HandleOf(db.Connection());
        const QString text = VdbSqliteEngine::Translate(sql);
        if (!m_handle || sqlite3_prepare16_v3(m_handle, text.utf16(), int(text.size() * 2), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            Fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3 *handle() const { return m_handle; }
    [[noreturn]] void Fail() const
    {
        m_db.ThrowError(m_sql, m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString());
    }

private:
    const VdbDatabase &m_db;
    QString m_sql;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

VdbArchiveCopy::VdbArchiveCopy(VdbDatabase *source, VdbDatabase *target, VdbTableMaps &maps, VProgress *progress)
    : m_source(source), m_target(target), m_maps(maps), m_local(std::make_unique<VdbTableMaps>(1)),
      m_otherDatabase(source != target && !source->IsSame(*target)), m_progress(progress)
{
}

VdbArchiveCopy::~VdbArchiveCopy() = default;

QString VdbArchiveCopy::CatalogueTable()
{
    return QStringLiteral("Dedezov");
}

bool VdbArchiveCopy::CopyArchive(const VdbArchiveDef &def, long sourceArchive, long targetArchive)
{
    std::vector<const VdbTableDef *> tables;
    collectTables(def, tables);
    QSet<QString> notDone;
    for (const VdbTableDef *t : tables)
        notDone.insert(QString::fromUtf8(t->name).toCaseFolded());
    orderReferencedFirst(tables);
    // References to the archive itself follow it in any case.
    m_local->Set(CatalogueTable(), sourceArchive, targetArchive);
    if (!m_maps.IsSet(CatalogueTable(), sourceArchive))
        m_maps.Set(CatalogueTable(), sourceArchive, targetArchive);
    VdbTableMaps &translate = m_otherDatabase ? m_maps : *m_local;

    std::vector<Fixup> fixups;
    VdbTransaction trans(m_target);
    for (const VdbTableDef *t : tables) {
        const QString tableName = QString::fromUtf8(t->name);
        const VdbFieldDef *archive = nullptr;
        const VdbFieldDef *key = nullptr;
        for (const VdbFieldDef *f = t->fields; f && f->name; ++f) {
            if (!archive && isCatalogueReference(*f))
                archive = f;
            if (!key && (f->attrib & vdbFieldAutoKey))
                key = f;
        }
        if (!archive || !m_source->TableExists(tableName) || !m_target->TableExists(tableName)) {
            notDone.remove(tableName.toCaseFolded());
            continue;
        }
        const QStringList targetColumns = m_target->TableColumns(tableName);
        auto inTarget = [&](const char *name) {
            return targetColumns.contains(QString::fromUtf8(name), Qt::CaseInsensitive);
        };

        QStringList selectList;
        QStringList insertList;
        std::vector<Column> columns;
        if (key)
            selectList << quoted(key->name);
        for (const VdbFieldDef *f = t->fields; f && f->name; ++f) {
            if (f == key || !inTarget(f->name))
                continue;
            Column c;
            c.field = f;
            c.sourceIndex = int(selectList.size());
            c.archive = f == archive;
            if (!c.archive && f->refTable) {
                c.map = translate.GetMap(QString::fromUtf8(f->refTable), 1);
                c.pending = notDone.contains(QString::fromUtf8(f->refTable).toCaseFolded());
            }
            selectList << quoted(f->name);
            insertList << quoted(f->name);
            columns.push_back(c);
        }
        QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(selectList.join(QLatin1Char(',')), quoted(t->name), quoted(archive->name));
        if (key)
            select += QStringLiteral(" ORDER BY ") + quoted(key->name);
        QStringList marks;
        for (qsizetype i = 0; i < insertList.size(); ++i)
            marks << QStringLiteral("?");
        const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(t->name), insertList.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

        VdbTableMaps::Map *keyMap = key ? m_maps.GetMap(tableName, 1) : nullptr;
        // The copier's own pairs translate only inside one database.
        VdbTableMaps::Map *localKeyMap = key && !m_otherDatabase ? m_local->GetMap(tableName, 1) : nullptr;
        if (keyMap) {
            // Room for every row at once rather than growing step by step.
            long count = 0;
            m_source->Lookup(count, QStringLiteral("COUNT(*)"), quoted(t->name), quoted(archive->name) + QStringLiteral("=?"), {qlonglong(sourceArchive)});
            keyMap->reserve(keyMap->size() + count);
            if (localKeyMap)
                localKeyMap->reserve(localKeyMap->size() + count);
        }
        // A row is in: its new id goes into the maps, its forward references
        // wait for the end. False when the user stopped.
        auto written = [&](long oldId, long newId, const std::vector<std::pair<const Column *, long>> &later) {
            ++m_rows;
            if (key) {
                keyMap->insert(oldId, newId);
                if (localKeyMap)
                    localKeyMap->insert(oldId, newId);
                for (const auto &[c, old] : later)
                    fixups.push_back({t, key, c->field, newId, old});
            }
            return !(m_progress && m_rows % kCancelEvery == 0 && m_progress->CheckCancel());
        };
        if (!m_source->IsServer() && !m_target->IsServer()) {
            // Both embedded: the values pass from statement to statement as
            // the engine holds them, with no conversion on the way.
            Statement read(*m_source, select);
            Statement write(*m_target, insertSql);
            sqlite3_stmt *in = read.get();
            sqlite3_stmt *out = write.get();
            sqlite3_bind_int64(in, 1, sourceArchive);
            int step = SQLITE_ROW;
            while ((step = sqlite3_step(in)) == SQLITE_ROW) {
                std::vector<std::pair<const Column *, long>> later;
                for (int i = 0; i < int(columns.size()); ++i) {
                    const Column &c = columns[size_t(i)];
                    if (c.archive) {
                        sqlite3_bind_int64(out, i + 1, targetArchive);
                        continue;
                    }
                    sqlite3_value *v = sqlite3_column_value(in, c.sourceIndex);
                    if (c.map && sqlite3_value_type(v) != SQLITE_NULL) {
                        const long old = long(sqlite3_value_int64(v));
                        const auto found = c.map->constFind(old);
                        if (found != c.map->constEnd()) {
                            sqlite3_bind_int64(out, i + 1, found.value());
                            continue;
                        }
                        if (old != 0 && c.pending && key)
                            later.emplace_back(&c, old);
                    }
                    sqlite3_bind_value(out, i + 1, v);
                }
                if (sqlite3_step(out) != SQLITE_DONE) {
                    sqlite3_reset(out);
                    write.Fail();
                }
                sqlite3_reset(out);
                if (!written(key ? long(sqlite3_column_int64(in, 0)) : 0, key ? long(sqlite3_last_insert_rowid(write.handle())) : 0, later))
                    return false;
            }
            if (step != SQLITE_DONE)
                read.Fail();
            notDone.remove(tableName.toCaseFolded());
            continue;
        }
        QSqlQuery read = m_source->Query(select, {qlonglong(sourceArchive)});
        QSqlQuery write = m_target->Prepare(insertSql);
        const QVariant targetValue = QVariant::fromValue(qlonglong(targetArchive));
        while (read.next()) {
            std::vector<std::pair<const Column *, long>> later;
            for (int i = 0; i < int(columns.size()); ++i) {
                const Column &c = columns[size_t(i)];
                if (c.archive) {
                    write.bindValue(i, targetValue);
                    continue;
                }
                QVariant v = read.value(c.sourceIndex);
                if (c.map && !v.isNull()) {
                    const long old = long(v.toLongLong());
                    const auto found = c.map->constFind(old);
                    if (found != c.map->constEnd())
                        v = QVariant(qlonglong(found.value()));
                    else if (old != 0 && c.pending && key)
                        later.emplace_back(&c, old);
                }
                write.bindValue(i, v);
            }
            m_target->Exec(write, insertSql);
            if (!written(key ? long(read.value(0).toLongLong()) : 0, key ? long(m_target->GetLastInsertId()) : 0, later))
                return false;
        }
        notDone.remove(tableName.toCaseFolded());
    }

    for (const Fixup &f : fixups) {
        long mapped = 0;
        if (translate.Get(QString::fromUtf8(f.column->refTable), f.oldValue, mapped))
            m_target->Update(qlonglong(mapped), quoted(f.column->name), quoted(f.table->name), quoted(f.key->name) + QStringLiteral("=?"), {qlonglong(f.newId)});
    }
    trans.CommitTrans();
    return true;
}
