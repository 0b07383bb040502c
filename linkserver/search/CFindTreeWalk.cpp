#include "CFindTreeWalk.h"

#include "VdbDatabase.h"
#include "VdbSQL.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// One level of siblings as the engine returns them, with the sort key of
// the current row; the id and the order are read as two extra columns
// after the caller's.
struct CFindTreeWalk::Cursor {
    QSqlQuery query;
    int first = 0; // index of the id column
    bool valid = false;
    qint64 order = 0;
    bool orderNull = true;
    qint64 id = 0;

    void Next()
    {
        valid = query.next();
        if (!valid)
            return;
        id = query.value(first).toLongLong();
        const QVariant o = query.value(first + 1);
        orderNull = o.isNull();
        order = o.toLongLong();
    }
    // Sort order of the engine: NULL first, then the order, then the id.
    bool Before(const Cursor &other) const
    {
        if (orderNull != other.orderNull)
            return orderNull;
        if (order != other.order)
            return order < other.order;
        return id < other.id;
    }
};

CFindTreeWalk::CFindTreeWalk(VdbDatabase &database, Table table, QString columns)
    : m_db(database), m_table(std::move(table)), m_columns(std::move(columns))
{
}

QString CFindTreeWalk::Select(const QString &where) const
{
    const QString id = VdbName(m_table.id);
    const QString order = VdbName(m_table.order);
    return QStringLiteral("SELECT %1,%2,%3 FROM %4 WHERE %5=? AND %6 ORDER BY %3,%2")
        .arg(m_columns, id, order, VdbName(m_table.name), VdbName(m_table.archive), where);
}

void CFindTreeWalk::Walk(long idArchivio, bool topOnly, const Visit &visit)
{
    m_parents.clear();
    m_visited.clear();
    m_count = 0;
    m_leftOver = false;
    const QString parent = VdbName(m_table.parent);
    {
        QSqlQuery q = m_db.Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3=? AND %1 IS NOT NULL")
                                     .arg(parent, VdbName(m_table.name), VdbName(m_table.archive)),
                                 {qlonglong(idArchivio)});
        while (q.next())
            m_parents.insert(q.value(0).toLongLong());
    }
    // Top-level rows have no parent, as NULL or as 0: two index reads merged
    // in order, so that the first rows come before the whole level is read.
    Cursor nulls{m_db.Query(Select(parent + QStringLiteral(" IS NULL")), {qlonglong(idArchivio)})};
    Cursor zeros{m_db.Query(Select(parent + QStringLiteral("=0")), {qlonglong(idArchivio)})};
    nulls.first = zeros.first = int(nulls.query.record().count()) - 2;
    VisitLevel(nulls, &zeros, idArchivio, topOnly, visit);
    VisitLeftOver(idArchivio, topOnly, visit);
}

void CFindTreeWalk::VisitLevel(Cursor &a, Cursor *b, long idArchivio, bool topOnly, const Visit &visit)
{
    a.Next();
    if (b)
        b->Next();
    for (;;) {
        Cursor *c = nullptr;
        if (a.valid && (!b || !b->valid || a.Before(*b)))
            c = &a;
        else if (b && b->valid)
            c = b;
        if (!c)
            return;
        VisitRow(c->query, c->id, idArchivio, topOnly, visit);
        c->Next();
    }
}

void CFindTreeWalk::VisitRow(const QSqlQuery &row, qint64 id, long idArchivio, bool topOnly, const Visit &visit)
{
    // From the top no row is reached twice (a row has one parent and a top
    // row none); only the rows left over can be, and those are marked.
    if (m_leftOver && m_visited.contains(id))
        return;
    ++m_count;
    if (m_leftOver)
        m_visited.insert(id);
    const bool children = m_parents.contains(id);
    visit(row, children);
    if (!topOnly && children)
        VisitChildren(id, idArchivio, visit);
}

void CFindTreeWalk::VisitChildren(qint64 id, long idArchivio, const Visit &visit)
{
    Cursor children{m_db.Query(Select(VdbName(m_table.parent) + QStringLiteral("=?")), {qlonglong(idArchivio), id})};
    children.first = int(children.query.record().count()) - 2;
    VisitLevel(children, nullptr, idArchivio, false, visit);
}

void CFindTreeWalk::VisitLeftOver(long idArchivio, bool topOnly, const Visit &visit)
{
    const QString table = VdbName(m_table.name);
    const QString archive = VdbName(m_table.archive);
    const QString idName = VdbName(m_table.id);
    if (!topOnly) {
        qint64 count = 0;
        m_db.Lookup(count, QStringLiteral("COUNT(*)"), table, archive + QStringLiteral("=?"), {qlonglong(idArchivio)});
        if (count <= m_count)
            return;
    }
    // The rows no top-level row leads to: those whose parent is missing
    // (or themselves) first, then those of parent loops, each in order.
    QList<qint64> ids;
    QHash<qint64, qint64> parents;
    {
        QSqlQuery q = m_db.Query(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4=? ORDER BY %5,%1")
                                     .arg(idName, VdbName(m_table.parent), table, archive, VdbName(m_table.order)),
                                 {qlonglong(idArchivio)});
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            ids.append(id);
            parents.insert(id, q.value(1).toLongLong());
        }
    }
    // What the walk from the top has read: the rows that lead up to a
    // top-level row.
    QHash<qint64, bool> reached;
    const auto leadsUp = [&](qint64 start) {
        QList<qint64> chain;
        QSet<qint64> onChain;
        bool up = false;
        for (qint64 id = start;;) {
            const auto known = reached.constFind(id);
            if (known != reached.constEnd()) {
                up = *known;
                break;
            }
            if (onChain.contains(id))
                break; // a parent loop
            chain.append(id);
            onChain.insert(id);
            const qint64 p = parents.value(id);
            if (p == 0) {
                up = true;
                break;
            }
            if (p == id || !parents.contains(p))
                break;
            id = p;
        }
        for (const qint64 id : std::as_const(chain))
            reached.insert(id, up);
        return up;
    };
    m_leftOver = true;
    for (const qint64 id : std::as_const(ids)) {
        if (leadsUp(id))
            m_visited.insert(id);
    }
    const auto visitOne = [&](qint64 id) {
        Cursor one{m_db.Query(Select(idName + QStringLiteral("=?")), {qlonglong(idArchivio), id})};
        one.first = int(one.query.record().count()) - 2;
        one.Next();
        if (one.valid)
            VisitRow(one.query, id, idArchivio, topOnly, visit);
    };
    for (const qint64 id : std::as_const(ids)) {
        const qint64 p = parents.value(id);
        if (p != 0 && (p == id || !parents.contains(p)) && !m_visited.contains(id))
            visitOne(id);
    }
    if (topOnly)
        return;
    for (const qint64 id : std::as_const(ids)) {
        if (!m_visited.contains(id))
            visitOne(id);
    }
}
