#include "CFindTreeWalk.h"

#include "VdbDatabase.h"
#include "VdbRowQuery.h"
#include "VdbSQL.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Where a row stands among its siblings: the engine's order, NULL first.
struct SortKey {
    bool orderNull = true;
    qint64 order = 0;
    qint64 id = 0;

    bool operator<(const SortKey &o) const
    {
        if (orderNull != o.orderNull)
            return orderNull;
        if (order != o.order)
            return order < o.order;
        return id < o.id;
    }
};

// The key of a row whose id and order are the columns `first` and after.
SortKey KeyOf(const VdbQueryRow &row, int first)
{
    return {row.IsNull(first + 1), row.Int(first + 1), row.Int(first)};
}

// The caller's columns of a kept row.
QVariantList ValuesOf(const VdbQueryRow &row, int count)
{
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(row.Value(i));
    return values;
}

} // namespace

// One level of siblings as the engine returns them; the id and the order
// are read as two extra columns after the caller's.
struct CFindTreeWalk::Cursor {
    Cursor(const VdbDatabase &db, const QString &sql, const VdbValues &values) : query(db, sql) { query.Exec(values); }

    VdbRowQuery query;
    int first = 0; // index of the id column
    bool valid = false;
    SortKey key;

    void Next()
    {
        valid = query.Next();
        if (valid)
            key = KeyOf(query.Row(), first);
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

void CFindTreeWalk::Walk(long idArchivio, bool topOnly, const Test &test, const Visit &visit)
{
    m_parents.clear();
    m_visited.clear();
    m_bulk = false;
    m_kept = 0;
    const QString parent = VdbName(m_table.parent);
    ReadParents(idArchivio);
    const Step step{test, visit, idArchivio, topOnly};
    {
        // Top-level rows have no parent, as NULL or as 0: two index reads
        // merged in order, so that the first rows come before the whole
        // level is read.
        Cursor nulls(m_db, Select(parent + QStringLiteral(" IS NULL")), {qlonglong(idArchivio)});
        Cursor zeros(m_db, Select(parent + QStringLiteral("=0")), {qlonglong(idArchivio)});
        m_columnCount = nulls.query.ColumnCount() - 2;
        nulls.first = zeros.first = m_columnCount;
        VisitLevel(nulls, &zeros, step);
    }
    if (m_bulk)
        ReadInBulk(step);
    else
        VisitLeftOver(step);
}

void CFindTreeWalk::ReadParents(long idArchivio)
{
    // A seek per parent through the archive's (archive, parent) index while
    // they are few: a long list under a few chapters knows its parents at
    // once instead of after a pass over every row, which the first hits
    // would wait for. Past a few, the rest in one pass.
    constexpr int kSeeks = 64;
    const QString parent = VdbName(m_table.parent);
    const QString from = QStringLiteral(" FROM %1 WHERE %2=? AND %3").arg(VdbName(m_table.name), VdbName(m_table.archive), parent);
    QSqlQuery next = m_db.Prepare(QStringLiteral("SELECT MIN(%1)").arg(parent) + from + QStringLiteral(">?"));
    QVariant last;
    {
        QSqlQuery q = m_db.Query(QStringLiteral("SELECT MIN(%1)").arg(parent) + from + QStringLiteral(" IS NOT NULL"), {qlonglong(idArchivio)});
        if (q.next())
            last = q.value(0);
    }
    for (int i = 0; i < kSeeks; ++i) {
        if (last.isNull())
            return;
        m_parents.insert(last.toLongLong());
        VdbDatabase::Bind(next, {qlonglong(idArchivio), last.toLongLong()});
        m_db.Exec(next);
        last = next.next() ? next.value(0) : QVariant();
        next.finish();
    }
    if (last.isNull())
        return;
    QSqlQuery q = m_db.Query(QStringLiteral("SELECT DISTINCT %1").arg(parent) + from + QStringLiteral(">=?"),
                             {qlonglong(idArchivio), last.toLongLong()});
    while (q.next())
        m_parents.insert(q.value(0).toLongLong());
}

void CFindTreeWalk::VisitLevel(Cursor &a, Cursor *b, const Step &step)
{
    a.Next();
    if (b)
        b->Next();
    while (!m_bulk) {
        Cursor *c = nullptr;
        if (a.valid && (!b || !b->valid || a.key < b->key))
            c = &a;
        else if (b && b->valid)
            c = b;
        if (!c)
            return;
        VisitRow(*c, step);
        c->Next();
    }
}

void CFindTreeWalk::VisitRow(Cursor &c, const Step &step)
{
    const qint64 id = c.key.id;
    if (m_visited.contains(id))
        return; // a row that is its own parent, or of a parent loop
    // The rest in one pass once the first rows kept have reached the caller;
    // until then every row read may be the first one shown.
    if (!step.topOnly && m_kept > 0 && m_visited.size() >= m_streamRows) {
        m_bulk = true;
        return;
    }
    m_visited.insert(id);
    const bool children = m_parents.contains(id);
    if (step.test(c.query.Row())) {
        ++m_kept;
        step.visit(ValuesOf(c.query.Row(), m_columnCount), children);
    }
    if (!step.topOnly && children)
        VisitChildren(id, step);
}

void CFindTreeWalk::VisitChildren(qint64 id, const Step &step)
{
    Cursor children(m_db, Select(VdbName(m_table.parent) + QStringLiteral("=?")), {qlonglong(step.idArchivio), id});
    children.first = m_columnCount;
    VisitLevel(children, nullptr, step);
}

void CFindTreeWalk::VisitLeftOver(const Step &step)
{
    const QString table = VdbName(m_table.name);
    const QString archive = VdbName(m_table.archive);
    const QString idName = VdbName(m_table.id);
    if (!step.topOnly) {
        qint64 count = 0;
        m_db.Lookup(count, QStringLiteral("COUNT(*)"), table, archive + QStringLiteral("=?"), {qlonglong(step.idArchivio)});
        if (count <= m_visited.size())
            return;
    }
    // The rows no top-level row leads to: those whose parent is missing
    // (or themselves) first, then those of parent loops, each in order.
    QList<qint64> ids;
    QHash<qint64, qint64> parents;
    {
        QSqlQuery q = m_db.Query(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4=? ORDER BY %5,%1")
                                     .arg(idName, VdbName(m_table.parent), table, archive, VdbName(m_table.order)),
                                 {qlonglong(step.idArchivio)});
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            ids.append(id);
            parents.insert(id, q.value(1).toLongLong());
        }
    }
    const auto visitOne = [&](qint64 id) {
        Cursor one(m_db, Select(idName + QStringLiteral("=?")), {qlonglong(step.idArchivio), id});
        one.first = m_columnCount;
        VisitLevel(one, nullptr, step);
    };
    for (const qint64 id : std::as_const(ids)) {
        const qint64 p = parents.value(id);
        if (p != 0 && (p == id || !parents.contains(p)) && !m_visited.contains(id))
            visitOne(id);
    }
    if (step.topOnly)
        return;
    for (const qint64 id : std::as_const(ids)) {
        if (!m_visited.contains(id))
            visitOne(id);
    }
}

bool CFindTreeWalk::IdBounds(const QVariant &idArchivio, qint64 &first, qint64 &last) const
{
    // One aggregate a statement: the engine then seeks the archive index's
    // first or last entry of the archive, where the two together would read
    // every entry.
    const QString from = QStringLiteral(" FROM %1 WHERE %2").arg(VdbName(m_table.name), VdbName(m_table.archive));
    const QString where = idArchivio.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral("=?");
    const VdbValues values = idArchivio.isNull() ? VdbValues() : VdbValues{idArchivio};
    const QString id = VdbName(m_table.id);
    QSqlQuery min = m_db.Query(QStringLiteral("SELECT MIN(%1)").arg(id) + from + where, values);
    if (!min.next() || min.isNull(0))
        return false;
    first = min.value(0).toLongLong();
    QSqlQuery max = m_db.Query(QStringLiteral("SELECT MAX(%1)").arg(id) + from + where, values);
    last = max.next() ? max.value(0).toLongLong() : first;
    return true;
}

bool CFindTreeWalk::OthersWithin(long idArchivio, qint64 first, qint64 last) const
{
    // The first and last ids of each archive of the table, a few seeks
    // through the archive index each, as long as the archives are few.
    constexpr int kArchives = 64;
    const auto overlaps = [&](const QVariant &other) {
        qint64 a = 0;
        qint64 b = 0;
        return IdBounds(other, a, b) && a <= last && b >= first;
    };
    if (overlaps(QVariant()))
        return true;
    QSqlQuery next = m_db.Prepare(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1>?").arg(VdbName(m_table.archive), VdbName(m_table.name)));
    QVariant other = qlonglong(LLONG_MIN);
    for (int i = 0; i <= kArchives; ++i) {
        VdbDatabase::Bind(next, {other});
        m_db.Exec(next);
        other = next.next() ? next.value(0) : QVariant();
        next.finish();
        if (other.isNull())
            return false;
        if (other.toLongLong() != idArchivio && overlaps(other))
            return true;
    }
    return true; // too many archives to tell
}

std::unique_ptr<VdbRowQuery> CFindTreeWalk::BulkQuery(long idArchivio) const
{
    const QString id = VdbName(m_table.id);
    const QString archive = VdbName(m_table.archive);
    const QString select = QStringLiteral("SELECT %1,%2,%3,%4 FROM %5 WHERE ")
                               .arg(m_columns, id, VdbName(m_table.order), VdbName(m_table.parent), VdbName(m_table.name));
    // An archive is mostly written in one go, into one run of ids that no
    // other archive's rows share. In a file, reading that run straight
    // through the table costs far less than a seek per row through the
    // archive's index, and gives the same rows in the same order.
    qint64 first = 0;
    qint64 last = 0;
    if (!m_db.IsServer() && IdBounds(qlonglong(idArchivio), first, last) && !OthersWithin(idArchivio, first, last)) {
        auto q = std::make_unique<VdbRowQuery>(m_db, select + QStringLiteral("%1>=? AND %1<=? AND +%2=? ORDER BY %1").arg(id, archive));
        q->Exec({first, last, qlonglong(idArchivio)});
        return q;
    }
    auto q = std::make_unique<VdbRowQuery>(m_db, select + QStringLiteral("%1=? ORDER BY %2").arg(archive, id));
    q->Exec({qlonglong(idArchivio)});
    return q;
}

void CFindTreeWalk::ReadInBulk(const Step &step)
{
    // Every row in one pass: the tree of all, the columns of those kept
    // that the walk through the index has not read yet.
    struct Node {
        qint64 parent;
        SortKey key;
        int kept = -1;         // index into `kept`
        bool streamed = false; // read through the index already
    };
    std::vector<Node> nodes;
    // Ids and their nodes, sorted by id: the rows come in that order, so a
    // look-up is a binary search with no table to build.
    std::vector<std::pair<qint64, int>> index;
    bool sorted = true;
    QList<QVariantList> kept;
    {
        // In the order of the rows themselves: the pages are read one after
        // the other, not once per row.
        // The rows come by id: the rows streamed already are met in the
        // same order, in one pass over their sorted ids.
        std::vector<qint64> streamed(m_visited.begin(), m_visited.end());
        std::sort(streamed.begin(), streamed.end());
        auto nextStreamed = streamed.cbegin();
        const std::unique_ptr<VdbRowQuery> q = BulkQuery(step.idArchivio);
        const VdbQueryRow &row = q->Row();
        while (q->Next()) {
            Node node{row.Int(m_columnCount + 2), KeyOf(row, m_columnCount)};
            sorted = sorted && (index.empty() || index.back().first < node.key.id);
            if (sorted) {
                while (nextStreamed != streamed.cend() && *nextStreamed < node.key.id)
                    ++nextStreamed;
                node.streamed = nextStreamed != streamed.cend() && *nextStreamed == node.key.id;
            } else {
                node.streamed = m_visited.contains(node.key.id);
            }
            if (!node.streamed && step.test(row)) {
                node.kept = int(kept.size());
                kept.append(ValuesOf(row, m_columnCount));
            }
            index.emplace_back(node.key.id, int(nodes.size()));
            nodes.push_back(node);
        }
    }
    if (!sorted)
        std::sort(index.begin(), index.end());
    const auto nodeOf = [&index](qint64 id) {
        const auto it = std::lower_bound(index.begin(), index.end(), std::pair<qint64, int>(id, INT_MIN));
        return it != index.end() && it->first == id ? it->second : -1;
    };
    // Siblings in order, as the walk through the index reads them: the
    // children of a node are the run first[parent] .. first[parent + 1].
    const int count = int(nodes.size());
    std::vector<int> parentOf(size_t(count), -1);
    std::vector<int> roots, orphans;
    std::vector<int> first(size_t(count) + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Node &n = nodes[size_t(i)];
        if (n.parent == 0) {
            roots.push_back(i);
            continue;
        }
        const int p = n.parent == n.key.id ? -1 : nodeOf(n.parent);
        if (p < 0) {
            orphans.push_back(i);
        } else {
            parentOf[size_t(i)] = p;
            ++first[size_t(p) + 1];
        }
    }
    for (int i = 0; i < count; ++i)
        first[size_t(i) + 1] += first[size_t(i)];
    std::vector<int> children(static_cast<size_t>(first.back()));
    {
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (int i = 0; i < count; ++i)
            if (parentOf[size_t(i)] >= 0)
                children[size_t(fill[size_t(parentOf[size_t(i)])]++)] = i;
    }
    const auto byKey = [&nodes](int a, int b) { return nodes[size_t(a)].key < nodes[size_t(b)].key; };
    std::sort(roots.begin(), roots.end(), byKey);
    std::sort(orphans.begin(), orphans.end(), byKey);
    for (int i = 0; i < count; ++i)
        std::sort(children.begin() + first[size_t(i)], children.begin() + first[size_t(i) + 1], byKey);

    std::vector<char> done(size_t(count), 0);
    std::vector<int> stack;
    const auto walkFrom = [&](int top) {
        stack.assign(1, top);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            if (done[size_t(i)])
                continue; // a row of a parent loop, reached again
            done[size_t(i)] = 1;
            const Node &n = nodes[size_t(i)];
            if (n.kept >= 0)
                step.visit(kept.at(n.kept), m_parents.contains(n.key.id));
            for (int c = first[size_t(i) + 1] - 1; c >= first[size_t(i)]; --c)
                stack.push_back(children[size_t(c)]);
        }
    };
    for (const int r : roots)
        walkFrom(r);
    for (const int o : orphans)
        walkFrom(o);
    // Rows of parent loops, in order.
    std::vector<int> rest;
    for (int i = 0; i < count; ++i)
        if (!done[size_t(i)])
            rest.push_back(i);
    std::sort(rest.begin(), rest.end(), byKey);
    for (const int r : rest)
        walkFrom(r);
}
