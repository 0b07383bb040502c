/*
 * Decides whether a row may go by looking for rows elsewhere that still refer to it. AddDelete
 * records the kinds of reference, DeleteCheck walks the subtree, and CheckDelete makes one lookup
 * per reference and row, throwing at the first hit. References must be added before the check,
 * because PresentEntries picks those whose table exists once, ahead of the walk.
 */
#include "VdbRecordsetDeleteCheck.h"
#include "VdbColumn.h"
#include "VdbSQL.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"

VdbRecordsetDeleteCheck::~VdbRecordsetDeleteCheck() = default;

static QString str(const char *s)
{
    // An omitted argument becomes an empty string, which the isEmpty tests later read as not
    // given.
    return s ? QString::fromUtf8(s) : QString();
}

// A fixed join is used as written; a bare table name is bracketed.
static QString source(const QString &from)
{
    // A space is what tells a join from a bare table name.
    return from.contains(QLatin1Char(' ')) ? from : VdbName(from);
}

// The first table of the source, whose presence decides whether it is queried.
static QString firstTable(const QString &from)
{
    // "[Orders] INNER JOIN Lines ON ..." gives "Orders", used both for TableExists and in the
    // refusal message.
    QString t = from.section(QLatin1Char(' '), 0, 0);
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return t;
}

void VdbRecordsetDeleteCheck::AddDelete(const char *foreignColumn, const char *from, const char *idColumn,
                                        const char *archiveColumn, const char *condition, const char *rowIdColumn)
{
    m_refs.push_back({str(foreignColumn), str(from), str(idColumn), str(archiveColumn), str(condition), str(rowIdColumn)});
}

void VdbRecordsetDeleteCheck::DeleteCheck(VdbRecordset &rs, VdbBookmark top)
{
    if (top.IsNull())
        return;
    const std::vector<const DeleteEntry *> present = PresentEntries(rs.GetDatabase());
    std::vector<VdbBookmark> stack{top};
    while (!stack.empty()) {
        const VdbBookmark bm = stack.back();
        stack.pop_back();
        CheckDelete(rs, bm, present);
        std::vector<VdbBookmark> children;
        for (VdbBookmark c = rs.GetFirstChild(bm); !c.IsNull(); c = rs.GetNext(c))
            children.push_back(c);
        // Children are pushed in reverse so that the first is popped first: row 1 with children 2
        // and 3 is checked as 1, 2, the subtree of 2, then 3. The explicit stack keeps deep trees
        // off the call stack.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

void VdbRecordsetDeleteCheck::OnDeleteCheckQuery(QString &, VdbValues &)
{
}

QString VdbRecordsetDeleteCheck::GetDeleteMessage(VdbRecordset &rs, VdbBookmark bm, const DeleteEntry &entry, long) const
{
    return QStringLiteral("Impossibile eliminare %1 \"%2\": è usato in %3. / Cannot delete %1 \"%2\": it is used in %3.")
        .arg(GetMessageName(), GetMessageDetail(rs, bm), firstTable(entry.from));
}

// The pointers lead into m_refs, so AddDelete must not be called while the list is in use: growing
// the vector would leave them dangling.
std::vector<const VdbRecordsetDeleteCheck::DeleteEntry *> VdbRecordsetDeleteCheck::PresentEntries(VdbDatabase *db) const
{
    std::vector<const DeleteEntry *> present;
    if (db)
        for (const DeleteEntry &r : m_refs)
            if (db->TableExists(firstTable(r.from)))
                present.push_back(&r);
    return present;
}

void VdbRecordsetDeleteCheck::CheckDelete(VdbRecordset &rs, VdbBookmark bm)
{
    CheckDelete(rs, bm, PresentEntries(rs.GetDatabase()));
}

void VdbRecordsetDeleteCheck::CheckDelete(VdbRecordset &rs, VdbBookmark bm, const std::vector<const DeleteEntry *> &entries)
{
    VdbDatabase *db = rs.GetDatabase();
    if (!db || bm.IsNull())
        return;
    for (const DeleteEntry *entry : entries) {
        const DeleteEntry &r = *entry;
        // The row's id is the key unless idColumn names another column, whose value then replaces
        // it.
        QVariant key = qlonglong(rs.GetId(bm));
        if (!r.idColumn.isEmpty()) {
            for (VdbColumn *c : rs.Columns()) {
                if (c->GetName().compare(r.idColumn, Qt::CaseInsensitive) == 0) {
                    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(*c), key);
                    break;
                }
            }
        }
        // Values are added in the order of their markers. With an archive column and a condition
        // the text becomes "foreign=? AND archive=? AND (condition)"; the parentheses keep an OR
        // inside the condition from widening the rest.
        QString where = VdbName(r.foreignColumn) + QStringLiteral("=?");
        VdbValues values{key};
        if (!r.archiveColumn.isEmpty() && rs.GetArchiveDefault() != 0) {
            where += QStringLiteral(" AND ") + VdbName(r.archiveColumn) + QStringLiteral("=?");
            values << qlonglong(rs.GetArchiveDefault());
        }
        if (!r.condition.isEmpty())
            where += QStringLiteral(" AND (") + r.condition + QLatin1Char(')');
        // An override that adds a "?" to the text must append its value too, in the same order.
        OnDeleteCheckQuery(where, values);
        long found = 0;
        // Without a rowIdColumn a constant 1 is selected, so found then only shows that a row
        // exists and is not an id.
        const QString column = r.rowIdColumn.isEmpty() ? QStringLiteral("1") : VdbName(r.rowIdColumn);
        if (db->Lookup(found, column, source(r.from), where, values))
            throw VdbDeleteCheckException(GetDeleteMessage(rs, bm, r, found));
    }
}

QString VdbRecordsetDeleteCheck::GetMessageName() const
{
    return QStringLiteral("la riga / the row");
}

QString VdbRecordsetDeleteCheck::GetMessageDetail(VdbRecordset &rs, VdbBookmark bm) const
{
    return QString::number(rs.GetId(bm));
}
