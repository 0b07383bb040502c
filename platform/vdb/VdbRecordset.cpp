/*
 * Loads the rows of a table or of a given SELECT into a tree in memory, and writes changes back
 * one row at a time. Open reads the rows through ReadRows and LinkTree arranges them by parent and
 * order; navigation then works on the tree alone. The bound columns are a window on one row,
 * m_pCurrent: LoadCurrent fills them, and Update reads them back. Edit or one of the AddNew
 * methods must come before Update, and m_editMode remembers which it was. Methods that touch
 * several rows run in a transaction, and bookmarks are row pointers that end when their row is
 * freed.
 */
#include "VdbRecordset.h"
#include "VdbSqliteStatement_p.h"
#include "VdbColumn.h"
#include "VdbSQL.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbRow_p.h"
#include "VdbRowBlocks_p.h"
#include "VdbTransaction.h"

#include <QDataStream>
#include <QIODevice>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Null becomes 0, the value used throughout for "no row": a null parent and a parent of 0 both
// mean the top level.
long idOf(const QVariant &v)
{
    return v.isNull() ? 0 : long(v.toLongLong());
}

// Where each recordset column's value is in a result of `count` columns:
// by name, else by position among the row-loaded columns.
template<typename IndexOf>
std::vector<int> sourceColumns(const std::vector<VdbColumn *> &columns, int count, IndexOf &&indexOf)
{
    std::vector<int> source(columns.size(), -1);
    int pos = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]->IsLoadedWithRow())
            continue;
        // The name decides when the result has it. Otherwise the position does: with columns A and
        // B over a result named "a, total", B is not found and takes position 1. A column beyond
        // the end of the result stays at -1 and its value stays null.
        int f = indexOf(columns[i]->GetName());
        if (f < 0 && pos < count)
            f = pos;
        source[i] = f;
        // Only row-loaded columns advance the position, because SelectList leaves the others out
        // of the SELECT.
        ++pos;
    }
    return source;
}

// Sets a new row's key and order from its values, and builds its extra data.
template<typename Construct>
void fillRow(VdbRow *row, int idIndex, int orderIndex, Construct &&construct)
{
    // The values must already be in the row: the key and order are copies of them, kept as plain
    // numbers for the tree and for renumbering.
    row->id = idIndex >= 0 ? idOf(row->values[idIndex]) : 0;
    row->order = orderIndex >= 0 ? idOf(row->values[orderIndex]) : 0;
    if (row->extra)
        construct(row->extra);
}

// Puts rows read without ORDER BY in the order "ORDER BY order, id" gives
// on the file engine: rows without an order first, then by order and id.
// The engine would copy every row into its sorter and back; sorting small
// keys here costs far less. False, with the rows as they were, when an
// order or id is not an integer (null orders aside): only the engine
// compares those as it does.
bool sortByOrderAndId(std::vector<VdbRow *> &rows, int orderIndex, int idIndex)
{
    struct Key {
        qint64 order, id;
        VdbRow *row;
        bool noOrder;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (VdbRow *r : rows) {
        const QVariant &order = r->values.at(orderIndex);
        const bool noOrder = order.isNull();
        if (!noOrder && order.typeId() != QMetaType::LongLong)
            return false;
        qint64 id = 0;
        if (idIndex >= 0) {
            const QVariant &v = r->values.at(idIndex);
            // A null id is refused too. Without an id column the keys carry 0, and the stable sort
            // leaves rows of equal order as they were read.
            if (v.typeId() != QMetaType::LongLong || v.isNull())
                return false;
            id = v.toLongLong();
        }
        keys.push_back({noOrder ? 0 : order.toLongLong(), id, r, noOrder});
    }
    // Rows with (order, id) of (2,3), (null,7), (2,1) come out as (null,7), (2,1), (2,3). The list
    // is rewritten only after the last key is built, so an early return leaves it untouched.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.noOrder != b.noOrder)
            return a.noOrder;
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        rows[i] = keys[i].row;
    return true;
}

[[noreturn]] void fail(const QString &text)
{
    VdbThrowException(text);
}

} // namespace

VdbRecordset::VdbRecordset(VdbDatabase *database)
    : m_pDatabase(database)
{
}

// Rows still in the tree here do not pass through DestructExtraData. A derived class whose extra
// data owns something has to call Close from its own destructor.
VdbRecordset::~VdbRecordset()
{
    // Derived classes are gone here: free rows without their hooks.
    for (VdbRow *r : m_tree.TakeAll())
        VdbRowBlocks::Free(r);
}

void VdbRecordset::AddColumn(VdbColumn &column, const char *name, const char *table)
{
    const QString n = QString::fromUtf8(name);
    // The index given to the column is also the position of its value in a row's values, so the
    // order of the AddColumn calls fixes the layout of the rows.
    column.Bind(this, int(m_columns.size()), n, table ? QString::fromUtf8(table) : QString());
    m_columns.push_back(&column);
}

void VdbRecordset::SetOpenFilter(const QString &condition, const VdbValues &values)
{
    m_filter = condition;
    m_filterValues = values;
}

// The parentheses keep an OR inside either condition from reaching into the other: "a=1 OR b=2"
// plus "c=?" becomes "(a=1 OR b=2) AND (c=?)". The new values go at the end, matching the order of
// the question marks.
void VdbRecordset::AddOpenFilter(const QString &condition, const VdbValues &values)
{
    if (condition.trimmed().isEmpty())
        return;
    m_filter = m_filter.trimmed().isEmpty() ? condition : QStringLiteral("(%1) AND (%2)").arg(m_filter, condition);
    m_filterValues << values;
}

void VdbRecordset::SetOpenSQL(const QString &sql, const VdbValues &values)
{
    m_openSql = sql;
    m_sqlValues = values;
}

// Returns -1 for an empty or unknown name, which the callers take as "this recordset has no such
// column".
int VdbRecordset::ColumnIndex(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString VdbRecordset::Quote(const QString &name) const
{
    return VdbName(name);
}

// The order here is relied on by Resync, which reads the result back by position, and by the
// fallback of sourceColumns.
QString VdbRecordset::SelectList() const
{
    QStringList cols;
    for (VdbColumn *c : m_columns) {
        if (!c->IsLoadedWithRow())
            continue;
        cols << (c->GetTableName().isEmpty() ? Quote(c->GetName()) : Quote(c->GetTableName()) + QLatin1Char('.') + Quote(c->GetName()));
    }
    return cols.join(QLatin1Char(','));
}

void VdbRecordset::Open()
{
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        fail(QStringLiteral("Il database non è aperto / The database is not open"));
    // The positions are settled before any row is read, because fillRow uses them to set the key
    // and order of new rows.
    m_idIndex = ColumnIndex(m_idName);
    m_parentIndex = ColumnIndex(m_parentName);
    m_archiveIndex = ColumnIndex(m_archiveName);
    m_orderIndex = ColumnIndex(m_orderName);
    // A SELECT set by SetOpenSQL is run as it stands: the filter, archive and order settings do
    // not apply to it, and CanUpdate is then false.
    if (!m_openSql.isEmpty()) {
        const std::vector<VdbRow *> rows = ReadRows(m_openSql, m_sqlValues);
        m_bOpen = true;
        LinkTree(rows);
        return;
    }
    if (m_table.isEmpty())
        fail(QStringLiteral("Nessuna tabella / No table"));
    // On the file engine the rows of a table in its order column's order
    // are sorted here (sortByOrderAndId), unless a value needs the engine.
    const bool sortHere = !m_pDatabase->Engine()->IsServer() && m_openOrder.isEmpty() && m_orderIndex >= 0
        && (m_idName.isEmpty() || m_idIndex >= 0);
    QVariantList values;
    std::vector<VdbRow *> rows = ReadRows(TableSQL(values, !sortHere), values);
    // When the sort declines, the rows are thrown away and read a second time, now with ORDER BY.
    // TableSQL assigns the values afresh, so they are not doubled by the second call.
    if (sortHere && !sortByOrderAndId(rows, m_orderIndex, m_idIndex)) {
        for (VdbRow *r : rows)
            FreeRow(r);
        rows = ReadRows(TableSQL(values, true), values);
    }
    m_bOpen = true;
    LinkTree(rows);
}

QString VdbRecordset::TableSQL(QVariantList &values, bool ordered) const
{
    QString where = m_filter;
    values = m_filterValues;
    // An archive of 0 means no restriction. Otherwise its condition comes last in the WHERE and
    // its value last in the list, so that marks and values still pair up.
    if (m_archiveDefault != 0 && !m_archiveName.isEmpty()) {
        const QString cond = Quote(m_archiveName) + QStringLiteral("=?");
        where = where.trimmed().isEmpty() ? cond : QStringLiteral("(%1) AND %2").arg(where, cond);
        values << qlonglong(m_archiveDefault);
    }
    QString order = m_openOrder;
    if (order.isEmpty() && !m_orderName.isEmpty())
        order = Quote(m_orderName);
    // The id ends the ordering in every case where there is one, so rows with equal order values
    // come back in the same sequence each time.
    if (!m_idName.isEmpty())
        order = order.isEmpty() ? Quote(m_idName) : order + QLatin1Char(',') + Quote(m_idName);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(SelectList(), Quote(m_table));
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (ordered && !order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

std::vector<VdbRow *> VdbRecordset::ReadRows(const QString &sql, const QVariantList &values)
{
    std::vector<VdbRow *> rows;
    const int n = int(m_columns.size());
    try {
        VdbRowBlocks blocks(n, size_t(std::max(0, m_extraSize)));
        // A new row, its values set by `value` for each recordset column
        // found in the result.
        const auto addRow = [&](const std::vector<int> &source, auto &&value) {
            VdbRow *row = blocks.Make();
            // The row enters the list before its values are read, so that the catch below also
            // frees a row whose reading failed halfway.
            rows.push_back(row);
            for (int i = 0; i < n; ++i)
                if (source[i] >= 0)
                    row->values[i] = value(source[i]);
            fillRow(row, m_idIndex, m_orderIndex, [this](void *extra) { ConstructExtraData(extra); });
        };
        if (m_pDatabase->Engine()->IsServer()) {
            QSqlQuery q = m_pDatabase->Query(sql, values);
            const QSqlRecord rec = q.record();
            const std::vector<int> source = sourceColumns(m_columns, rec.count(), [&rec](const QString &name) { return rec.indexOf(name); });
            // NULL is one value on every engine (a driver may type it).
            while (q.next())
                addRow(source, [&q](int f) { return q.isNull(f) ? QVariant() : q.value(f); });
            q.finish();
        } else {
            // Straight from the file engine: the driver would keep a copy of
            // every value of the row before handing it on.
            VdbSqliteStatement statement(*m_pDatabase, sql);
            // SQLite numbers its parameters from 1, the list from 0.
            for (int i = 0; i < values.size(); ++i)
                statement.Bind(i + 1, values.at(i));
            QStringList names;
            for (int i = 0; i < statement.ColumnCount(); ++i)
                names << statement.ColumnName(i);
            // As the driver's record finds a name: without regard to case.
            const std::vector<int> source = sourceColumns(m_columns, int(names.size()), [&names](const QString &name) {
                for (int i = 0; i < names.size(); ++i) {
                    if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                        return i;
                }
                return -1;
            });
            while (statement.Step())
                addRow(source, [&statement](int f) { return statement.Value(f); });
        }
    } catch (...) {
        // Nothing has been linked into the tree yet, so this list is the only holder of the rows
        // and must release them before the error goes on.
        for (VdbRow *r : rows)
            FreeRow(r);
        throw;
    }
    return rows;
}

VdbRow *VdbRecordset::NewRow(const QVector<QVariant> &values)
{
    // A block of one: the row, its values and its extra data in one allocation.
    VdbRowBlocks block(int(m_columns.size()), size_t(std::max(0, m_extraSize)), 1);
    VdbRow *row = block.Make();
    row->values = values;
    fillRow(row, m_idIndex, m_orderIndex, [this](void *extra) { ConstructExtraData(extra); });
    return row;
}

// The extra data is taken down before the memory it lies in is released. Clearing m_pCurrent keeps
// it from pointing at a freed row; the caller must already have taken the row out of the tree.
void VdbRecordset::FreeRow(VdbRow *row)
{
    if (row->extra)
        DestructExtraData(row->extra);
    if (m_pCurrent == row)
        m_pCurrent = nullptr;
    VdbRowBlocks::Free(row);
}

void VdbRecordset::LinkTree(const std::vector<VdbRow *> &rows)
{
    // The keys run -1, -2, -3 in the order of reading, and so never meet 0, which GetBookmark
    // treats as no row.
    long synthetic = 0;
    if (m_idIndex < 0)
        for (VdbRow *r : rows)
            r->id = --synthetic; // rows without id column still get a key
    // Fill the items first: an overridden OrderCompare may read them.
    m_tree.Reserve(qsizetype(rows.size()));
    for (VdbRow *r : rows)
        m_tree.Add(r);
    for (VdbRow *r : rows)
        RefreshNode(r);
    std::function<long(const VdbRow *)> parentOf;
    if (m_parentIndex >= 0)
        parentOf = [this](const VdbRow *r) { return idOf(r->values[m_parentIndex]); };
    // Rows arrive in order (order column, then id); a custom compare may resort.
    m_tree.Link(rows, parentOf, [this](VdbRow *a, VdbRow *b) { return OrderCompare(VdbBookmark(a), VdbBookmark(b)) < 0; });
    // RefreshNode has left the last row's values in the columns, so the first row is loaded again.
    // The load is lazy: opening does not query the columns that are read on demand.
    m_pCurrent = m_tree.First();
    if (m_pCurrent)
        LoadCurrent(m_pCurrent, true);
}

// The stable sort keeps rows that OrderCompare calls equal in their present order, so the default
// compare, which returns 0, changes nothing.
void VdbRecordset::SortChildren(std::vector<VdbRow *> &list)
{
    if (list.size() < 2)
        return;
    std::stable_sort(list.begin(), list.end(), [&](VdbRow *a, VdbRow *b) {
        return OrderCompare(VdbBookmark(a), VdbBookmark(b)) < 0;
    });
}

void VdbRecordset::Close()
{
    for (VdbRow *r : m_tree.TakeAll())
        FreeRow(r);
    m_pCurrent = nullptr;
    m_editMode = editNone;
    m_bOpen = false;
}

void VdbRecordset::ResyncAll()
{
    // Open frees the rows, so the current row, the selection and the view attributes are carried
    // over by id rather than by pointer. Bookmarks taken before this call are no longer valid
    // after it.
    const long current = m_pCurrent ? m_pCurrent->id : 0;
    QHash<long, QPair<int, int>> marks;
    for (const VdbRow *r = m_tree.First(); r; r = m_tree.NextInOrder(const_cast<VdbRow *>(r)))
        if (r->selected || r->attrib)
            marks.insert(r->id, {r->selected, r->attrib});
    // With the settings in force: a subclass's Open may choose others.
    VdbRecordset::Open();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        // A row that is no longer in the result is not found, and its marks are dropped.
        if (VdbRow *r = m_tree.Find(it.key())) {
            r->selected = it.value().first;
            r->attrib = it.value().second;
        }
    }
    // If that row is gone, Move fails and the first row, chosen by LinkTree, stays current.
    if (current)
        Move(current);
}

// Rows can be written back only when they come from a named table and carry an id, since the
// UPDATE and DELETE statements find their row by it.
bool VdbRecordset::CanUpdate() const
{
    return m_bOpen && m_pDatabase && m_pDatabase->IsOpen() && !m_pDatabase->IsReadOnly() && !m_table.isEmpty()
        && m_openSql.isEmpty() && ColumnIndex(m_idName) >= 0;
}

// --- navigation ---

VdbBookmark VdbRecordset::GetFirst() const
{
    return VdbBookmark(m_tree.First());
}

VdbBookmark VdbRecordset::GetLast() const
{
    return VdbBookmark(m_tree.Last());
}

VdbBookmark VdbRecordset::GetNext(VdbBookmark bm) const
{
    return VdbBookmark(m_tree.Next(bm.row()));
}

VdbBookmark VdbRecordset::GetPrev(VdbBookmark bm) const
{
    return VdbBookmark(m_tree.Prev(bm.row()));
}

VdbBookmark VdbRecordset::GetParent(VdbBookmark bm) const
{
    return bm.IsNull() ? VdbBookmark() : VdbBookmark(bm.row()->parent);
}

VdbBookmark VdbRecordset::GetFirstChild(VdbBookmark bm) const
{
    return VdbBookmark(m_tree.FirstChild(bm.row()));
}

VdbBookmark VdbRecordset::GetLastChild(VdbBookmark bm) const
{
    return VdbBookmark(m_tree.LastChild(bm.row()));
}

VdbBookmark VdbRecordset::GetNextInOrder(VdbBookmark bm) const
{
    return VdbBookmark(m_tree.NextInOrder(bm.row()));
}

int VdbRecordset::GetLevel(VdbBookmark bm) const
{
    return m_tree.Level(bm.row());
}

QList<long> VdbRecordset::GetPath(VdbBookmark bm) const
{
    return m_tree.Path(bm.row());
}

int VdbRecordset::CountChildren(VdbBookmark bm) const
{
    return m_tree.CountChildren(bm.row());
}

int VdbRecordset::CountAllChildren(VdbBookmark bm) const
{
    return m_tree.CountAllChildren(bm.row());
}

VdbBookmark VdbRecordset::GetBookmark(long id) const
{
    if (id == 0)
        return {};
    return VdbBookmark(m_tree.Find(id));
}

long VdbRecordset::GetId(VdbBookmark bm) const
{
    return bm.IsNull() ? 0 : bm.row()->id;
}

void *VdbRecordset::GetExtraData(VdbBookmark bm) const
{
    return bm.IsNull() ? nullptr : bm.row()->extra;
}

int VdbRecordset::SetFieldBuffered(const VdbColumn &column) const
{
    return column.GetRecordset() == this ? column.GetIndex() : -1;
}

// A null value also returns false, though `out` has then been set to it. The other failures leave
// `out` alone.
bool VdbRecordset::GetFieldBufferedValue(VdbBookmark bm, int index, QVariant &out) const
{
    if (bm.IsNull() || index < 0 || index >= bm.row()->values.size())
        return false;
    out = bm.row()->values.at(index);
    return !out.isNull();
}

// --- current row ---

bool VdbRecordset::Move(long id)
{
    const VdbBookmark bm = GetBookmark(id);
    if (bm.IsNull())
        return false;
    MoveBookmark(bm);
    return true;
}

void VdbRecordset::MoveBookmark(VdbBookmark bm)
{
    // Moving gives up an unsaved Edit or AddNew without asking. With a null bookmark there is no
    // current row, and the columns keep the values they last had.
    m_editMode = editNone;
    m_pCurrent = bm.row();
    if (m_pCurrent)
        LoadCurrent(m_pCurrent, m_noLoadDepth > 0);
}

// Columns not read with the row are emptied first, so that no value of the previous row shows
// through. Unless `lazy` is set, each then costs a query of its own. LoadColumn looks at
// m_pCurrent and not at `row`, so a full load needs the two to be the same.
void VdbRecordset::LoadCurrent(VdbRow *row, bool lazy)
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        VdbColumn *c = m_columns[i];
        if (c->IsLoadedWithRow())
            c->Assign(row->values.at(int(i)));
        else
            c->Assign(QVariant(), false);
    }
    if (!lazy)
        for (VdbColumn *c : m_columns)
            if (!c->IsLoadedWithRow())
                LoadColumn(*c);
}

void VdbRecordset::LoadColumn(VdbColumn &column)
{
    if (!m_pCurrent || m_idName.isEmpty() || m_table.isEmpty() || !m_pDatabase)
        return;
    QSqlQuery q = m_pDatabase->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                         .arg(Quote(column.GetName()), Quote(m_table), Quote(m_idName)),
                                     {qlonglong(m_pCurrent->id)});
    // A row deleted meanwhile and a null value give the same result, an empty column.
    column.Assign(q.next() && !q.isNull(0) ? q.value(0) : QVariant(), true);
}

long VdbRecordset::GetIdValue() const
{
    // The column is asked before the row, so an id set but not yet saved is the one returned.
    // Without an id column the answer is the key LinkTree made up.
    if (m_idIndex >= 0)
        return idOf(m_columns[m_idIndex]->GetVariant());
    return m_pCurrent ? m_pCurrent->id : 0;
}

// Makes the row current for a moment so that OnNodeGetData can read it through the columns. Only
// the pointer is put back, not the column values, so callers follow with LoadCurrent for the row
// that is to be shown.
void VdbRecordset::RefreshNode(VdbRow *row)
{
    VdbRow *saved = m_pCurrent;
    m_pCurrent = row;
    LoadCurrent(row, true);
    OnNodeGetData(VdbBookmark(row));
    m_pCurrent = saved;
}

// --- changes ---

void VdbRecordset::Edit()
{
    if (!m_pCurrent)
        fail(QStringLiteral("Nessuna riga corrente / No current row"));
    if (m_table.isEmpty() || !m_openSql.isEmpty() || m_idIndex < 0)
        fail(QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
    // Update writes only columns marked as changed, so marks left from before must not survive
    // into this edit.
    for (VdbColumn *c : m_columns)
        c->ClearChanged();
    m_editMode = editEdit;
}

// Only the place is noted here, as parent, preceding sibling and a flag for "first"; the table and
// the tree change in Update. m_pCurrent stays where it was, which lets CancelUpdate go back to it.
void VdbRecordset::AddNewLast(long parent)
{
    VdbRow *p = parent ? m_tree.Find(parent) : nullptr;
    if (parent && !p)
        fail(QStringLiteral("Riga %1 non trovata / Row %1 not found").arg(parent));
    const auto &sib = m_tree.Siblings(p);
    m_addParent = p;
    m_addAfter = sib.empty() ? nullptr : sib.back();
    m_addFirst = sib.empty();
    m_editMode = editAdd;
    for (VdbColumn *c : m_columns)
        c->ApplyDefault();
}

void VdbRecordset::AddNewAfter(long id)
{
    // An id of 0 means the first place at the top level.
    if (id == 0) {
        m_addParent = nullptr;
        m_addAfter = nullptr;
        m_addFirst = true;
    } else {
        VdbRow *r = m_tree.Find(id);
        if (!r)
            fail(QStringLiteral("Riga %1 non trovata / Row %1 not found").arg(id));
        m_addParent = r->parent;
        m_addAfter = r;
        m_addFirst = false;
    }
    m_editMode = editAdd;
    for (VdbColumn *c : m_columns)
        c->ApplyDefault();
}

void VdbRecordset::AddNewAt(long id)
{
    VdbRow *r = id ? m_tree.Find(id) : nullptr;
    if (id && !r)
        fail(QStringLiteral("Riga %1 non trovata / Row %1 not found").arg(id));
    if (!r) {
        AddNewAfter(0);
        return;
    }
    // The place before a row is stored as the place after its previous sibling, or as the first
    // one when it has none.
    const VdbBookmark prev = GetPrev(VdbBookmark(r));
    m_addParent = r->parent;
    m_addAfter = prev.row();
    m_addFirst = prev.IsNull();
    m_editMode = editAdd;
    for (VdbColumn *c : m_columns)
        c->ApplyDefault();
}

// Gives the children of `parent` the orders 1, 2, 3 and so on, following their sequence in the
// tree. Rows that already have the right number in both copies are skipped unless `force` is set:
// orders 1, 0, 2, 3 cost three updates and become 1, 2, 3, 4. Callers open the transaction, so a
// failure halfway does not leave the table partly renumbered.
void VdbRecordset::RenumberSiblings(VdbRow *parent, bool force)
{
    if (m_orderIndex < 0)
        return;
    const auto &sib = m_tree.Siblings(parent);
    long n = 0;
    for (VdbRow *r : sib) {
        ++n;
        if (!force && r->order == n && idOf(r->values[m_orderIndex]) == n)
            continue;
        m_pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(Quote(m_table), Quote(m_orderName), Quote(m_idName)),
                             {qlonglong(n), qlonglong(r->id)});
        r->order = n;
        r->values[m_orderIndex] = qlonglong(n);
        // While a new row is being added the columns hold its values and not those of m_pCurrent,
        // so they are left alone unless no edit is pending.
        if (r == m_pCurrent && m_editMode == editNone)
            m_columns[m_orderIndex]->Assign(r->values[m_orderIndex]);
    }
}

long VdbRecordset::Update()
{
    if (m_editMode == editNone)
        fail(QStringLiteral("Chiamare Edit o AddNew prima / Call Edit or AddNew first"));
    if (m_table.isEmpty() || m_idIndex < 0)
        fail(QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
    const int n = int(m_columns.size());
    if (m_editMode == editEdit) {
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < n; ++i) {
            VdbColumn *c = m_columns[i];
            // The id is never rewritten: it is the key of the WHERE clause and of the tree.
            if (!c->IsChanged() || i == m_idIndex)
                continue;
            sets << Quote(c->GetName()) + QStringLiteral("=?");
            values << c->GetVariant();
        }
        if (!sets.isEmpty()) {
            // The id goes in last because its mark, in the WHERE, follows those of the SET list.
            values << qlonglong(m_pCurrent->id);
            m_pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(Quote(m_table), sets.join(QLatin1Char(',')), Quote(m_idName)), values);
        }
        // The row in memory is brought up to date only after the statement has run. Columns read
        // on demand are not kept in it.
        for (int i = 0; i < n; ++i)
            if (m_columns[i]->IsLoadedWithRow())
                m_pCurrent->values[i] = m_columns[i]->GetVariant();
        m_editMode = editNone;
        for (VdbColumn *c : m_columns)
            c->ClearChanged();
        RefreshNode(m_pCurrent);
        LoadCurrent(m_pCurrent, true);
        return m_pCurrent->id;
    }

    // A new row: its parent, archive and place among its siblings.
    if (m_parentIndex >= 0 && !m_columns[m_parentIndex]->IsChanged())
        m_columns[m_parentIndex]->SetVariant(m_addParent ? QVariant(qlonglong(m_addParent->id)) : QVariant());
    if (m_archiveIndex >= 0 && m_archiveDefault != 0 && !m_columns[m_archiveIndex]->IsChanged())
        m_columns[m_archiveIndex]->SetVariant(qlonglong(m_archiveDefault));
    VdbRow *parent = m_addParent;
    if (m_parentIndex >= 0) {
        const long pid = idOf(m_columns[m_parentIndex]->GetVariant());
        parent = pid ? m_tree.Find(pid) : nullptr;
        // If the caller's parent differs from the one noted by AddNew, the noted place belongs to
        // another list of siblings. The row then goes to the end of the new parent's children.
        if (parent != m_addParent) {
            m_addAfter = m_tree.Siblings(parent).empty() ? nullptr : m_tree.Siblings(parent).back();
            m_addFirst = m_addAfter == nullptr;
        }
    }
    const auto &sib = m_tree.Siblings(parent);
    // Worked out before the insertion, which changes the list `sib` refers to.
    const bool appending = sib.empty() || (!m_addFirst && m_addAfter == sib.back());
    if (m_orderIndex >= 0 && !m_columns[m_orderIndex]->IsChanged())
        m_columns[m_orderIndex]->SetVariant(qlonglong(appending ? (sib.empty() ? 1 : sib.back()->order + 1) : 0));

    // Covers both the INSERT and the renumbering of the siblings, so that the table does not keep
    // one without the other.
    VdbTransaction trans(m_pDatabase);
    QStringList cols, marks;
    QVariantList values;
    for (int i = 0; i < n; ++i) {
        VdbColumn *c = m_columns[i];
        // Null columns are left out, which lets the table's own defaults apply. An id the caller
        // did not set is left out as well, so that the database assigns it.
        if (c->IsNull() || (i == m_idIndex && !c->IsChanged()))
            continue;
        cols << Quote(c->GetName());
        marks << QStringLiteral("?");
        values << c->GetVariant();
    }
    if (cols.isEmpty())
        m_pDatabase->Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(m_table)));
    else
        m_pDatabase->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Quote(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
    // The generated id has to be fetched before any other statement runs, and RenumberSiblings
    // below may run several.
    const long id = m_columns[m_idIndex]->IsChanged() ? idOf(m_columns[m_idIndex]->GetVariant()) : long(m_pDatabase->GetLastInsertId());
    m_columns[m_idIndex]->SetVariant(qlonglong(id));

    QVector<QVariant> rowValues(n);
    for (int i = 0; i < n; ++i)
        if (m_columns[i]->IsLoadedWithRow())
            rowValues[i] = m_columns[i]->GetVariant();
    VdbRow *row = NewRow(rowValues);
    m_tree.Add(row);
    m_tree.Insert(row, parent, m_addAfter, m_addFirst);
    if (!appending)
        RenumberSiblings(parent);
    trans.CommitTrans();
    m_editMode = editNone;
    m_pCurrent = row;
    for (VdbColumn *c : m_columns)
        c->ClearChanged();
    // Runs after the commit and the renumbering, so the hook and the columns see the final id and
    // order.
    RefreshNode(row);
    LoadCurrent(row, true);
    return id;
}

// During an add Update has not yet filled the parent column, so unless the caller set it the
// answer comes from the place noted by AddNew.
long VdbRecordset::GetIdParentValue() const
{
    if (m_parentIndex < 0)
        return 0;
    const VdbColumn *column = m_columns[size_t(m_parentIndex)];
    if (m_editMode == editAdd && !column->IsChanged())
        return m_addParent ? m_addParent->id : 0;
    return idOf(column->GetVariant());
}

void VdbRecordset::CancelUpdate()
{
    m_editMode = editNone;
    if (m_pCurrent)
        LoadCurrent(m_pCurrent, m_noLoadDepth > 0);
}

// Reads the current row again and drops a pending edit. The row keeps its place in the tree even
// if its parent or order has changed in the table; ResyncAll rebuilds the tree.
void VdbRecordset::Resync()
{
    if (!m_pCurrent || m_table.isEmpty() || m_idName.isEmpty())
        return;
    QSqlQuery q = m_pDatabase->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(SelectList(), Quote(m_table), Quote(m_idName)),
                                     {qlonglong(m_pCurrent->id)});
    if (!q.next()) {
        // Gone from the table: take it (and its subtree) out of memory too.
        std::vector<VdbRow *> sub;
        m_tree.CollectSubtree(m_pCurrent, sub);
        m_tree.Detach(m_pCurrent);
        // The subtree is gathered before the detaching and released from its end, so that children
        // go before the row they hang from.
        for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
            m_tree.Remove(*it);
            FreeRow(*it);
        }
        m_pCurrent = nullptr;
        return;
    }
    int f = 0;
    // `f` counts the columns of the SELECT and `i` those of the recordset; they part ways at the
    // first column read on demand.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i]->IsLoadedWithRow()) {
            m_pCurrent->values[int(i)] = q.isNull(f) ? QVariant() : q.value(f);
            ++f;
        }
    }
    q.finish();
    if (m_orderIndex >= 0)
        m_pCurrent->order = idOf(m_pCurrent->values[m_orderIndex]);
    m_editMode = editNone;
    RefreshNode(m_pCurrent);
    LoadCurrent(m_pCurrent, m_noLoadDepth > 0);
}

int VdbRecordset::Delete()
{
    if (!m_pCurrent)
        fail(QStringLiteral("Nessuna riga corrente / No current row"));
    return DeleteData(VdbBookmark(m_pCurrent));
}

// Deletes the row with everything below it, first in the table and, only after the commit, in
// memory. A refusal by the check or by OnDelete therefore leaves the tree whole. The result is 1
// for a deletion, whatever the size of the subtree, and 0 when nothing was deleted.
int VdbRecordset::DeleteData(VdbBookmark bm)
{
    if (bm.IsNull())
        return 0;
    if (m_table.isEmpty() || m_idIndex < 0)
        fail(QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
    VdbRow *top = bm.row();
    std::vector<VdbRow *> sub;
    m_tree.CollectSubtree(top, sub);
    // A derived class may also implement the check interface. It refuses the deletion by throwing,
    // and EndDeleteCheck is called on that path too, so the two calls stay paired.
    if (auto *check = dynamic_cast<VdbRecordsetDeleteCheck *>(this)) {
        check->BeginDeleteCheck();
        try {
            check->DeleteCheck(*this, VdbBookmark(top));
        } catch (...) {
            check->EndDeleteCheck();
            throw;
        }
        check->EndDeleteCheck();
    }
    m_editMode = editNone;
    VdbTransaction trans(m_pDatabase);
    // Done before the deletion, while the rows can still be read from the table.
    if (IsRecycled())
        StoreRecycled(top);
    // Children before their parents.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        if (!OnDelete(VdbBookmark(*it)))
            return 0; // the transaction rolls back
    }
    trans.CommitTrans();
    // Parent and next sibling are taken while the row is still linked. The next sibling becomes
    // current, else the parent, else there is no current row.
    VdbRow *parent = top->parent;
    const VdbBookmark next = GetNext(VdbBookmark(top));
    m_tree.Detach(top);
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        m_tree.Remove(*it);
        FreeRow(*it);
    }
    m_pCurrent = next.IsNull() ? parent : next.row();
    if (m_pCurrent)
        LoadCurrent(m_pCurrent, true);
    return 1;
}

// Deletes a single row; DeleteData calls it once for each row of the subtree and gives up if the
// result is 0.
int VdbRecordset::OnDelete(VdbBookmark bm)
{
    m_pDatabase->Execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(Quote(m_table), Quote(m_idName)), {qlonglong(bm.row()->id)});
    return 1;
}

// Moves a row, with its subtree, below `parent` and just after `after`; an `after` of 0 makes it
// the first child. The arguments are checked before anything changes, so a result of 0 means that
// table and tree are as before.
int VdbRecordset::ReParent(long id, long after, long parent)
{
    VdbRow *row = m_tree.Find(id);
    VdbRow *p = parent ? m_tree.Find(parent) : nullptr;
    VdbRow *a = after ? m_tree.Find(after) : nullptr;
    // No parent given with a row to follow: the row goes beside it.
    if (!parent && a)
        p = a->parent;
    if (!row || (parent && !p) || (after && (!a || a->parent != p || a == row)))
        return 0;
    // Climbs from the new parent to the top. Meeting the row on the way means the parent lies
    // inside its own subtree, and the move would cut that part off in a loop.
    for (VdbRow *x = p; x; x = x->parent)
        if (x == row)
            return 0; // not below itself
    if (parent && m_parentIndex < 0)
        return 0;
    VdbRow *oldParent = row->parent;
    VdbTransaction trans(m_pDatabase);
    if (oldParent != p && m_parentIndex >= 0) {
        // The top level is stored as a null parent, not as 0.
        m_pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(Quote(m_table), Quote(m_parentName), Quote(m_idName)),
                             {p ? QVariant(qlonglong(p->id)) : QVariant(), qlonglong(row->id)});
        row->values[m_parentIndex] = p ? QVariant(qlonglong(p->id)) : QVariant();
    }
    m_tree.Detach(row);
    m_tree.Insert(row, p, a, a == nullptr);
    // Moving A after C among A, B, C numbered 1, 2, 3 gives B 1, C 2, A 3. The old parent's
    // children are renumbered as well when the row has left them, to close the gap.
    RenumberSiblings(p);
    if (oldParent != p)
        RenumberSiblings(oldParent);
    trans.CommitTrans();
    if (m_pCurrent && m_editMode == editNone)
        LoadCurrent(m_pCurrent, true);
    return 1;
}

// Sorts the children of `bm` with OrderCompare, then theirs, down to the leaves; a null bookmark
// starts from the top level. The sorted sequence is stored by renumbering with `force`, so every
// row visited is written when there is an order column.
void VdbRecordset::Order(VdbBookmark bm)
{
    VdbTransaction trans(m_pDatabase);
    std::function<void(VdbRow *)> walk = [&](VdbRow *parent) {
        auto &sib = m_tree.Siblings(parent);
        SortChildren(sib);
        RenumberSiblings(parent, true);
        for (VdbRow *c : sib)
            walk(c);
    };
    walk(bm.row());
    trans.CommitTrans();
}

// --- selection ---

void VdbRecordset::SetSelected(VdbBookmark bm, int selected)
{
    // Any value other than 0 is kept as given, so callers can use several kinds of selection.
    if (!bm.IsNull())
        bm.row()->selected = selected ? (selected == 1 ? 1 : selected) : 0;
}

int VdbRecordset::IsSelected(VdbBookmark bm) const
{
    return bm.IsNull() ? 0 : bm.row()->selected;
}

bool VdbRecordset::HaveSelected() const
{
    return m_tree.HaveSelected();
}

bool VdbRecordset::HaveChildrenSelected(VdbBookmark bm) const
{
    return m_tree.HaveChildrenSelected(bm.row());
}

int VdbRecordset::GetViewAttrib(VdbBookmark bm) const
{
    return bm.IsNull() ? 0 : bm.row()->attrib;
}

void VdbRecordset::SetViewAttrib(VdbBookmark bm, int attrib)
{
    if (!bm.IsNull())
        bm.row()->attrib = attrib;
}

void VdbRecordset::ResetSelect()
{
    m_tree.ResetSelect();
}

void VdbRecordset::AnalizeSelect(int kind)
{
    m_tree.AnalizeSelect(kind);
}

// --- hooks ---

void VdbRecordset::ConstructExtraData(void *block)
{
    std::memset(block, 0, size_t(m_extraSize));
}

void VdbRecordset::DestructExtraData(void *)
{
}

// Called by RefreshNode when a row has been loaded, added, changed or read again, with the columns
// holding that row.
void VdbRecordset::OnNodeGetData(VdbBookmark)
{
}

// A negative result puts the first row before the second. Returning 0 for any pair keeps the order
// in which the rows were read.
int VdbRecordset::OrderCompare(VdbBookmark, VdbBookmark)
{
    return 0;
}

// The first text column that is not empty gives the name, in the order the columns were added;
// without one the id does. Columns read on demand are null in the row and so are passed over.
QString VdbRecordset::GetRecycledName(VdbBookmark bm)
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QVariant &v = bm.row()->values.at(int(i));
        if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
            return v.toString();
    }
    return QString::number(bm.row()->id);
}
