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
#include <limits>
#include <map>
#include <memory>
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

// The ids one table's run copy gave: its old keys in order, the new ones
// counting from `first`. They are pairs its maps hold too, found here
// without hashing, since rows and their references mostly come in key order.
struct KeyRun {
    std::vector<long> keys;
    long first = 0;

    // The place of `old` among the keys (near `cursor`, which follows);
    // false when it is not one of them.
    bool Find(long old, size_t &cursor) const
    {
        if (cursor < keys.size() && keys[cursor] == old)
            return true;
        if (cursor + 1 < keys.size() && keys[cursor + 1] == old) {
            ++cursor;
            return true;
        }
        const auto at = std::lower_bound(keys.begin(), keys.end(), old);
        if (at == keys.end() || *at != old)
            return false;
        cursor = size_t(at - keys.begin());
        return true;
    }
};

// One translation that the set-based copy asks of the engine per value:
// the map of the table a column refers to (and that table's run, when it
// was copied so in this call), and whether a value it lacks may be a row
// copied later (translated at the end).
struct MapSlot {
    const VdbTableMaps::Map *map;
    bool pending;
    const VdbFieldDef *field;
    const KeyRun *run = nullptr;
    size_t cursor = 0;

    bool Translate(long old, long &to)
    {
        if (run && run->Find(old, cursor)) {
            to = run->first + long(cursor);
            return true;
        }
        const auto found = map->constFind(old);
        if (found == map->constEnd())
            return false;
        to = found.value();
        return true;
    }
};

// A value the map lacked when its row was written.
struct Later {
    size_t slot;
    long oldKey;
    long oldValue;
};

// What the map function reads and records during one table's copy. The
// connection owns it once the function is registered, so that a function
// left registered never points to freed memory.
struct MapCalls {
    std::vector<MapSlot> *mapSlots = nullptr;
    std::vector<Later> later;
};

constexpr const char *kMapFunction = "vdb_copy_map";

// vdb_copy_map(slot, value, key of the row): the value translated as the
// row-by-row copy translates it (an id the map holds becomes its new id;
// any other value passes as it is, its type kept).
void mapValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *calls = static_cast<MapCalls *>(sqlite3_user_data(ctx));
    const sqlite3_int64 index = sqlite3_value_int64(argv[0]);
    if (!calls->mapSlots || index < 0 || index >= sqlite3_int64(calls->mapSlots->size())) {
        sqlite3_result_error(ctx, "vdb_copy_map: no such map", -1);
        return;
    }
    MapSlot &slot = (*calls->mapSlots)[size_t(index)];
    sqlite3_value *v = argv[1];
    if (sqlite3_value_type(v) != SQLITE_NULL) {
        const long old = long(sqlite3_value_int64(v));
        long to = 0;
        if (slot.Translate(old, to)) {
            sqlite3_result_int64(ctx, to);
            return;
        }
        if (old != 0 && slot.pending) {
            try {
                calls->later.push_back({size_t(index), long(sqlite3_value_int64(argv[2])), old});
            } catch (const std::bad_alloc &) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
        }
    }
    sqlite3_result_value(ctx, v);
}

// The map function registered on a connection while it lives; false from
// Registered() when the engine refused it.
class MapFunction {
public:
    explicit MapFunction(sqlite3 *handle) : m_handle(handle), m_calls(new MapCalls)
    {
        if (sqlite3_create_function_v2(handle, kMapFunction, 3, SQLITE_UTF8 | SQLITE_DIRECTONLY, m_calls, mapValue, nullptr,
                                       nullptr, [](void *p) { delete static_cast<MapCalls *>(p); })
            != SQLITE_OK) {
            // The engine has already destroyed what it was given.
            m_calls = nullptr;
        }
    }
    ~MapFunction()
    {
        if (!m_calls)
            return;
        m_calls->mapSlots = nullptr;
        // Removing it destroys m_calls; should the engine refuse (a
        // statement still running), the function stays, inert, until the
        // connection closes.
        sqlite3_create_function_v2(m_handle, kMapFunction, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    MapFunction(const MapFunction &) = delete;
    MapFunction &operator=(const MapFunction &) = delete;
    bool Registered() const { return m_calls != nullptr; }
    MapCalls &Calls() { return *m_calls; }

private:
    sqlite3 *m_handle;
    MapCalls *m_calls;
};

// Whether a column of a table in `schema` is the counter key the layer
// makes (the row id, numbered on from the highest ever given).
bool isCounterKey(sqlite3 *handle, const char *schema, const char *table, const char *column)
{
    int notNull = 0, primary = 0, autoinc = 0;
    return sqlite3_table_column_metadata(handle, schema, table, column, nullptr, nullptr, &notNull, &primary, &autoinc) == SQLITE_OK
        && primary && autoinc;
}

} // namespace

// Copies one table's rows with statements that each move a run of rows
// inside the target's connection, reading the source through `schema`.
// The new ids are worked out before: the engine gives a row the next id
// after the highest it has given (or holds), so rows written in key order
// one at a time get consecutive ids from there, and the same ids given
// explicitly make the same rows.
class VdbArchiveCopy::RowsAtOnce {
public:
    enum Result { NotApplicable, Stopped, Done };

    RowsAtOnce(VdbArchiveCopy &copy, const QString &schema, const VdbTableDef &table, const VdbFieldDef &key,
               const VdbFieldDef &archive)
        : m_copy(copy), m_schema(schema), m_table(table), m_key(key), m_archive(archive),
          m_handle(VdbSqliteEngine::HandleOf(copy.m_target->Connection()))
    {
    }

    // The runs of the tables copied so in this call, by the maps that hold
    // their pairs.
    using Runs = std::map<const VdbTableMaps::Map *, std::shared_ptr<const KeyRun>>;

    Result Run(const std::vector<Column> &columns, VdbTableMaps::Map &keyMap, VdbTableMaps::Map *localKeyMap,
               long sourceArchive, long targetArchive, Runs &runs, std::vector<Fixup> &fixups)
    {
        const QByteArray schema = m_schema.toUtf8();
        if (!m_handle || !isCounterKey(m_handle, "main", m_table.name, m_key.name)
            || !isCounterKey(m_handle, schema.constData(), m_table.name, m_key.name) || !OnlyCascades())
            return NotApplicable;
        MapFunction function(m_handle);
        if (!function.Registered())
            return NotApplicable;

        auto run = std::make_shared<KeyRun>();
        run->keys = SourceKeys(sourceArchive);
        run->first = NextId();
        const std::vector<long> &keys = run->keys;
        if (run->first <= 0 || std::numeric_limits<long>::max() - run->first < long(keys.size()))
            return NotApplicable;
        keyMap.reserve(keyMap.size() + qsizetype(keys.size()));
        if (localKeyMap)
            localKeyMap->reserve(localKeyMap->size() + qsizetype(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i) {
            keyMap.insert(keys[i], run->first + long(i));
            if (localKeyMap)
                localKeyMap->insert(keys[i], run->first + long(i));
        }
        runs[&keyMap] = run;
        if (localKeyMap)
            runs[localKeyMap] = run;

        std::vector<MapSlot> mapSlots{{&keyMap, false, &m_key, run.get()}};
        QStringList insertList{Quoted(m_key.name)};
        QStringList selectList{QStringLiteral("%1(0,%2,%2)").arg(QLatin1String(kMapFunction), Quoted(m_key.name))};
        for (const Column &c : columns) {
            insertList << Quoted(c.field->name);
            if (c.archive) {
                selectList << QStringLiteral("?4");
            } else if (c.map) {
                selectList << QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(kMapFunction)).arg(mapSlots.size()).arg(Quoted(c.field->name), Quoted(m_key.name));
                const auto known = runs.find(c.map);
                mapSlots.push_back({c.map, c.pending, c.field, known == runs.end() ? nullptr : known->second.get()});
            } else {
                selectList << Quoted(c.field->name);
            }
        }
        function.Calls().mapSlots = &mapSlots;
        // A run is a range of keys: the "+" keeps the engine off the
        // archive's index, which would have it read every row of the
        // archive for each run.
        const QString sql = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%1 WHERE %6>=?2 AND %6<=?3 AND +%5=?1 ORDER BY %6")
                                .arg(Quoted(m_table.name), insertList.join(QLatin1Char(',')), selectList.join(QLatin1Char(',')),
                                     Quoted(schema.constData()), Quoted(m_archive.name), Quoted(m_key.name));
        Statement write(*m_copy.m_target, sql);
        sqlite3_stmt *out = write.get();
        sqlite3_bind_int64(out, 1, sourceArchive);
        sqlite3_bind_int64(out, 4, targetArchive);
        // Runs of rows as long as the row-by-row copy goes between asking
        // whether the user stops.
        for (size_t start = 0; start < keys.size(); start += size_t(kCancelEvery)) {
            const size_t end = std::min(keys.size(), start + size_t(kCancelEvery));
            sqlite3_bind_int64(out, 2, keys[start]);
            sqlite3_bind_int64(out, 3, keys[end - 1]);
            const int step = sqlite3_step(out);
            sqlite3_reset(out);
            if (step != SQLITE_DONE)
                write.Fail();
            if (sqlite3_changes64(m_handle) != sqlite3_int64(end - start))
                m_copy.m_target->ThrowError(sql, QStringLiteral("Righe copiate inattese / Unexpected rows copied"));
            m_copy.m_rows += qint64(end - start);
            if (m_copy.m_progress && m_copy.m_progress->CheckCancel())
                return Stopped;
        }
        for (const Later &l : function.Calls().later)
            fixups.push_back({&m_table, &m_key, mapSlots[l.slot].field, keyMap.value(l.oldKey), l.oldValue});
        return Done;
    }

private:
    static QString Quoted(const char *name) { return quoted(name); }

    // A trigger on insert could write rows of its own; the layer's
    // cascades act on deletion only.
    bool OnlyCascades() const
    {
        Statement q(*m_copy.m_target, QStringLiteral("SELECT [sql] FROM main.[sqlite_master] WHERE [type]='trigger' AND [tbl_name]=?1 COLLATE NOCASE"));
        sqlite3_bind_text(q.get(), 1, m_table.name, -1, SQLITE_STATIC);
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0)));
            if (!text.contains(QLatin1String("AFTER DELETE ON"), Qt::CaseInsensitive))
                return false;
        }
        // Keys checked row by row would refuse what one statement accepts.
        Statement fk(*m_copy.m_target, QStringLiteral("PRAGMA foreign_keys"));
        return sqlite3_step(fk.get()) == SQLITE_ROW && sqlite3_column_int(fk.get(), 0) == 0;
    }

    std::vector<long> SourceKeys(long sourceArchive) const
    {
        // Sorted here: the engine would sort them through a temporary tree.
        Statement q(*m_copy.m_target, QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4=?1")
                                          .arg(Quoted(m_key.name), Quoted(m_schema.toUtf8().constData()), Quoted(m_table.name), Quoted(m_archive.name)));
        sqlite3_bind_int64(q.get(), 1, sourceArchive);
        std::vector<long> keys;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(q.get())) == SQLITE_ROW)
            keys.push_back(long(sqlite3_column_int64(q.get(), 0)));
        if (step != SQLITE_DONE)
            q.Fail();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The id the engine gives the table's next row: after the highest it
    // holds and the highest it has given (rows deleted since); 0 when it
    // would choose one at random (the highest id is taken).
    long NextId() const
    {
        long next = 1;
        Statement high(*m_copy.m_target, QStringLiteral("SELECT MAX(%1) FROM main.%2").arg(Quoted(m_key.name), Quoted(m_table.name)));
        if (sqlite3_step(high.get()) == SQLITE_ROW && sqlite3_column_type(high.get(), 0) != SQLITE_NULL) {
            const long highest = long(sqlite3_column_int64(high.get(), 0));
            if (highest == std::numeric_limits<long>::max())
                return 0;
            next = highest + 1;
        }
        Statement seq(*m_copy.m_target, QStringLiteral("SELECT [seq] FROM main.[sqlite_sequence] WHERE [name]=?1 COLLATE NOCASE"));
        sqlite3_bind_text(seq.get(), 1, m_table.name, -1, SQLITE_STATIC);
        if (sqlite3_step(seq.get()) == SQLITE_ROW) {
            const long used = long(sqlite3_column_int64(seq.get(), 0));
            if (used == std::numeric_limits<long>::max())
                return 0;
            next = std::max(next, used + 1);
        }
        return next;
    }

    VdbArchiveCopy &m_copy;
    QString m_schema;
    const VdbTableDef &m_table;
    const VdbFieldDef &m_key;
    const VdbFieldDef &m_archive;
    sqlite3 *m_handle;
};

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
    // Where the target's connection reads the source's rows, when both are
    // files: then a table's rows move a run at a time.
    QString schema;
    RowsAtOnce::Runs runs;
    if (!m_source->IsServer() && !m_target->IsServer())
        if (auto *engine = dynamic_cast<VdbSqliteEngine *>(m_target->Engine()))
            schema = engine->ReadingSchema(*m_target, *m_source);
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
        if (key && !schema.isEmpty()) {
            const RowsAtOnce::Result result = RowsAtOnce(*this, schema, *t, *key, *archive)
                                                  .Run(columns, *keyMap, localKeyMap, sourceArchive, targetArchive, runs, fixups);
            if (result == RowsAtOnce::Stopped)
                return false;
            if (result == RowsAtOnce::Done) {
                notDone.remove(tableName.toCaseFolded());
                continue;
            }
        }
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
