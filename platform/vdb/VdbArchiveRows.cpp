/*
 * Writes the rows of one archive to a binary stream and reads them back under another archive id.
 * The schema definition decides on both sides which tables take part, and the stream carries table
 * and column names, so Import matches by name and not by position. Import lets the database give
 * new keys, remembers old and new ones per table, and translates references as it inserts.
 * References to rows that come later are filled in by a last pass. Neither direction opens a
 * transaction: when Import throws midway, the rows already inserted are the caller's to roll back.
 */
#include "VdbArchiveRows.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include "VdbTableMaps.h"

#include "VArchive.h"
#include "VArchiveException.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

// First value of the stream; Import refuses any other number, so a change of layout needs a new
// one.
constexpr qint32 kVersion = 1;
constexpr char kCatalogue[] = "Dedezov";

// These numbers are stored in front of every value: renumbering them would make existing streams
// unreadable.
enum Tag : quint8 { tagNull = 0, tagInt = 1, tagDouble = 2, tagText = 3, tagBytes = 4, tagDate = 5 };

// Being noreturn, it can end a branch of a function that must return a value, as the default case
// of readValue does.
[[noreturn]] void bad(const QString &what)
{
    V_THROW(VArchiveException, VArchiveException::BadFormat, QStringLiteral("Dati dell'archivio non validi / Invalid archive data: ") + what);
}

bool isInteger(int type)
{
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adBigInt:
    case adBoolean:
        return true;
    default:
        return false;
    }
}

bool isDouble(int type)
{
    return type == adSingle || type == adDouble || type == adCurrency || type == adNumeric;
}

bool isBinary(int type)
{
    return type == adVarBinary || type == adLongVarBinary;
}

QString quoted(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The tag follows the declared column type, not the type the driver returned, except that null
// comes first and a date that does not parse is kept as text. Integers are widened to 64 bits, so
// all integer columns share one form.
void writeValue(VArchive &ar, int type, const QVariant &v)
{
    if (v.isNull()) {
        ar << quint8(tagNull);
    } else if (isInteger(type)) {
        ar << quint8(tagInt) << qint64(v.toLongLong());
    } else if (isDouble(type)) {
        ar << quint8(tagDouble) << v.toDouble();
    } else if (isBinary(type)) {
        const QByteArray bytes = v.toByteArray();
        ar << quint8(tagBytes) << quint32(bytes.size());
        ar.Write(bytes);
    } else if (type == adDate && v.toDateTime().isValid()) {
        ar << quint8(tagDate) << v.toDateTime().toString(Qt::ISODateWithMs);
    } else {
        ar << quint8(tagText) << v.toString();
    }
}

// The stored tag decides how many bytes are consumed, so the stream stays in step even if the
// column's type has changed since. The declared type matters only for booleans, which are stored
// as integers: 1 comes back as true.
QVariant readValue(VArchive &ar, int type)
{
    quint8 tag = 0;
    ar >> tag;
    switch (tag) {
    case tagNull:
        return QVariant();
    case tagInt: {
        qint64 n = 0;
        ar >> n;
        return type == adBoolean ? QVariant(n != 0) : QVariant(qlonglong(n));
    }
    case tagDouble: {
        double d = 0;
        ar >> d;
        return d;
    }
    case tagText:
        return ar.ReadString();
    case tagBytes: {
        quint32 size = 0;
        ar >> size;
        return ar.ReadBytes(size);
    }
    case tagDate: {
        const QDateTime when = QDateTime::fromString(ar.ReadString(), Qt::ISODateWithMs);
        if (!when.isValid())
            bad(QStringLiteral("date"));
        return when;
    }
    default:
        bad(QStringLiteral("value tag %1").arg(tag));
    }
}

const VdbFieldDef *findField(const VdbTableDef &table, const QString &name)
{
    for (const VdbFieldDef *f = table.fields; f && f->name; ++f)
        if (name.compare(QString::fromUtf8(f->name), Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Empty for a table without a counter; callers then skip the ordering and the recording of new
// keys.
QString keyColumn(const VdbTableDef &table)
{
    for (const VdbFieldDef *f = table.fields; f && f->name; ++f)
        if (f->attrib & vdbFieldAutoKey)
            return QString::fromUtf8(f->name);
    return QString();
}

// A reference column waiting for the new key of a row written later.
struct Pending {
    QString table;
    QString key;
    // Stays 0 until the row is inserted and the database has given its key.
    qint64 newId;
    QString column;
    QString refTable;
    // The key as it stands in the stream, looked up in the map of refTable at the end.
    qint64 oldRef;
};

} // namespace

// The definition must not be null and must stay alive as long as this object, since Export and
// Import read it through the pointer.
VdbArchiveRows::VdbArchiveRows(const VdbArchiveDef *def, QList<ExtraRef> extra)
    : m_def(def), m_extra(std::move(extra))
{
}

// An empty result means that the table takes no part, which is how Export selects tables and
// Import rejects them. The column must both refer to the catalogue and carry attribute bit 16; the
// first such column is taken.
QString VdbArchiveRows::ArchiveColumn(const VdbArchiveDef &def, const QString &table)
{
    const VdbTableDef *t = def.FindTable(table);
    if (!t)
        return QString();
    for (const VdbFieldDef *f = t->fields; f && f->name; ++f)
        if (f->refTable && qstrcmp(f->refTable, kCatalogue) == 0 && (f->attrib & 16))
            return QString::fromUtf8(f->name);
    return QString();
}

void VdbArchiveRows::Export(VdbDatabase &db, long idArchivio, VArchive &ar) const
{
    QList<const VdbTableDef *> tables;
    for (const VdbTableDef &t : m_def->m_aTables)
        if (!ArchiveColumn(*m_def, QString::fromUtf8(t.name)).isEmpty())
            tables.append(&t);
    ar << kVersion << qint32(tables.size());
    for (const VdbTableDef *t : std::as_const(tables)) {
        const QString name = QString::fromUtf8(t->name);
        QStringList columns;
        QList<int> types;
        for (const VdbFieldDef *f = t->fields; f && f->name; ++f) {
            columns.append(QString::fromUtf8(f->name));
            types.append(f->type);
        }
        QStringList select;
        for (const QString &c : std::as_const(columns))
            select.append(quoted(c));
        // Key order puts older rows first, so a reference to an earlier row of the same table can
        // be translated at once on import.
        const QString key = keyColumn(*t);
        const QString archive = ArchiveColumn(*m_def, name);
        QSqlQuery q = db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?%4")
                                   .arg(select.join(QLatin1Char(',')), quoted(name), quoted(archive),
                                        key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + quoted(key)),
                               {qlonglong(idArchivio)});
        // The rows are held in memory because their count has to be written before them.
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        ar << name << qint32(columns.size());
        for (const QString &c : std::as_const(columns))
            ar << c;
        ar << qint32(rows.size());
        for (const QVariantList &row : std::as_const(rows))
            for (int i = 0; i < columns.size(); ++i)
                writeValue(ar, types.at(i), row.at(i));
    }
}

void VdbArchiveRows::Import(VdbDatabase &db, long idArchivio, VArchive &ar, VdbTableMaps *shared) const
{
    qint32 version = 0, tableCount = 0;
    ar >> version >> tableCount;
    if (version != kVersion)
        bad(QStringLiteral("version %1").arg(version));
    // Fewer tables than the definition has are accepted, since Export leaves out those without an
    // archive column.
    if (tableCount < 0 || tableCount > qint32(m_def->m_aTables.size()))
        bad(QStringLiteral("table count"));
    // Old key -> new key, per table of the archive.
    QHash<QString, QHash<qint64, qint64>> maps;
    QSet<QString> seen;
    QList<Pending> pending;
    auto inArchive = [this](const QString &table) { return !ArchiveColumn(*m_def, table).isEmpty(); };
    // A reference declared in the schema wins; the extra list is asked only for columns that
    // declare none.
    auto refOf = [this](const QString &table, const VdbFieldDef &f) -> QString {
        if (f.refTable)
            return QString::fromUtf8(f.refTable);
        for (const ExtraRef &e : m_extra)
            if (table.compare(QString::fromUtf8(e.table), Qt::CaseInsensitive) == 0
                && QString::fromUtf8(f.name).compare(QString::fromUtf8(e.column), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(e.refTable);
        return QString();
    };
    for (qint32 t = 0; t < tableCount; ++t) {
        const QString name = ar.ReadString();
        const VdbTableDef *def = m_def->FindTable(name);
        const QString archive = ArchiveColumn(*m_def, name);
        // A table given twice is refused too: its second block would add to the same key map and
        // could overwrite pairs from the first.
        if (!def || archive.isEmpty() || seen.contains(name.toLower()))
            bad(QStringLiteral("table ") + name);
        seen.insert(name.toLower());
        qint32 columnCount = 0;
        ar >> columnCount;
        if (columnCount < 1 || columnCount > 1000)
            bad(QStringLiteral("column count"));
        QList<const VdbFieldDef *> fields;
        QSet<QString> names;
        for (qint32 c = 0; c < columnCount; ++c) {
            const QString column = ar.ReadString();
            // Columns may come in any order and some may be absent; those are left out of the
            // INSERT. The names put into the SQL are the definition's own, never the text read
            // from the stream.
            const VdbFieldDef *f = findField(*def, column);
            if (!f || names.contains(column.toLower()))
                bad(QStringLiteral("column ") + name + QLatin1Char('.') + column);
            names.insert(column.toLower());
            fields.append(f);
        }
        // Without its archive column a row would belong to no archive.
        if (!names.contains(archive.toLower()))
            bad(QStringLiteral("column ") + name + QLatin1Char('.') + archive);
        const QString key = keyColumn(*def);
        QStringList insertColumns;
        // The counter is left out so that the database assigns it. The values appended for each
        // row below must skip the same column, or they would shift against the placeholders.
        for (const VdbFieldDef *f : std::as_const(fields))
            if (QString::fromUtf8(f->name) != key)
                insertColumns.append(quoted(QString::fromUtf8(f->name)));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(def->name ? QString::fromUtf8(def->name) : name), insertColumns.join(QLatin1Char(',')),
                                     QStringList(insertColumns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        const QString tableName = QString::fromUtf8(def->name);
        qint32 rowCount = 0;
        ar >> rowCount;
        if (rowCount < 0)
            bad(QStringLiteral("row count"));
        maps.insert(tableName.toLower(), {});
        for (qint32 r = 0; r < rowCount; ++r) {
            VdbValues values;
            qint64 oldKey = 0;
            QList<Pending> later;
            for (const VdbFieldDef *f : fields) {
                const QString column = QString::fromUtf8(f->name);
                QVariant v = readValue(ar, f->type);
                // The old key is not inserted but still has to be read, both to advance the stream
                // and to map it to the new one.
                if (column == key) {
                    oldKey = v.toLongLong();
                    continue;
                }
                // The archive id in the stream is that of the source and is replaced whatever it
                // holds.
                if (column.compare(archive, Qt::CaseInsensitive) == 0) {
                    // Null and 0 count as no reference and pass through unchanged.
                    v = qlonglong(idArchivio);
                } else if (const QString ref = refOf(tableName, *f); !ref.isEmpty() && !v.isNull() && v.toLongLong() != 0) {
                    const qint64 old = v.toLongLong();
                    // The referenced table is not part of the archive, so only the caller's maps
                    // can know a new key; without a match the value is kept as it is.
                    if (!inArchive(ref)) {
                        long mapped = 0;
                        if (shared && shared->Get(ref, long(old), mapped))
                            v = qlonglong(mapped);
                    } else {
                        // Example: old row 10 was inserted as 57, so a later row that refers to 10
                        // gets 57 here. A reference to old row 12, not yet read, is inserted as
                        // null; once 12 has become 59, the last pass sets it to 59.
                        const auto target = maps.constFind(ref.toLower());
                        if (target != maps.constEnd() && target->contains(old))
                            v = target->value(old);
                        else {
                            // Written later (or never: then it stays empty).
                            later.append({tableName, key, 0, column, ref, old});
                            v = QVariant();
                        }
                    }
                }
                values.append(v);
            }
            db.Execute(sql, values);
            if (!key.isEmpty()) {
                // Has to be read straight after the INSERT, before another statement can change
                // the last id.
                const qint64 newKey = db.GetLastInsertId();
                maps[tableName.toLower()].insert(oldKey, newKey);
                // Lets later imports that use the same maps translate their references to these
                // rows.
                if (shared)
                    shared->Set(tableName, long(oldKey), long(newKey));
                // Only now is the key known by which the last pass can find this row again.
                for (Pending &p : later) {
                    p.newId = newKey;
                    pending.append(p);
                }
            }
        }
    }
    // Runs after all tables, when every key map is complete, so it also settles references between
    // tables that point to each other.
    for (const Pending &p : std::as_const(pending)) {
        const auto &target = maps.value(p.refTable.toLower());
        if (target.contains(p.oldRef))
            db.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(quoted(p.table), quoted(p.column), quoted(p.key)),
                       {qlonglong(target.value(p.oldRef)), qlonglong(p.newId)});
    }
}
