/*
 * Copies marked units from one maintenance plan's tree to another, or within one plan.
 * CollectSelection turns the source tree's marks into a list of node ids; OnCopy works on one item
 * at a time and doesn't read that list. CopyNode writes the new tree node first, because CopyRows
 * needs its id for the copied table rows, and then calls itself for the detail nodes below.
 */
#include "CUTTreeCopyWizard.h"
#include "VManutenzione.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"

#include <QHash>
#include <QQueue>

namespace {

// Tables whose rows belong to one node of the unit tree.
const char *const kNodeTables[] = {"ManutUT", "ManutUTSchedaTecnica", "ManutUTRequisiti", "ManutUTAnomalie", "ManutUTInterventi"};

// Kinds of nodes that are records of a unit rather than units.
bool isDetail(unsigned char tipologia)
{
    return tipologia >= 5;
}

} // namespace

void CUTTreeCopyWizard::CollectSelection()
{
    m_selection.clear();
    VManutenzioneUTTreeTable *tree = m_pSource ? m_pSource->GetUTTreeTable() : nullptr;
    if (!tree)
        return;
    QQueue<Item_t *> chains;
    if (Item_t *first = tree->GetFirst())
        chains.enqueue(first);
    // Each queue entry is the first node of a sibling chain, so the walk goes level by level: a
    // marked node at the top comes before one marked deeper down, even under an earlier sibling.
    // Nothing below a marked node is queued.
    while (!chains.isEmpty()) {
        for (Item_t *item = chains.dequeue(); item; item = item->GetNext()) {
            if (item->GetAttrib())
                m_selection.append(item->GetId());
            else if (tree->HaveChildrenSelected(item))
                chains.enqueue(item->GetFirstChildren());
        }
    }
}

long CUTTreeCopyWizard::OnCopy(Item_t *item, long idAfter, long idParent, int)
{
    // A plan that isn't open has no tree table, so the copy stops here for it too.
    if (!item || !m_pSource || !m_pTarget || !m_pSource->GetUTTreeTable() || !m_pTarget->GetUTTreeTable())
        return 0;
    return CopyNode(item->GetId(), idAfter, idParent, idAfter == 0);
}

long CUTTreeCopyWizard::CopyNode(long idSource, long idAfter, long idParent, bool last)
{
    VManutenzioneUTTreeTable *src = m_pSource->GetUTTreeTable();
    VManutenzioneUTTreeTable *dst = m_pTarget->GetUTTreeTable();
    if (!src->Move(idSource))
        return 0;
    const bool sameArchive = src->GetDatabase()->IsSame(*dst->GetDatabase()) && m_pSource->GetId() == m_pTarget->GetId();
    // With last set, idParent decides the place; otherwise idAfter does and idParent isn't used.
    if (last)
        dst->AddNewLast(idParent);
    else
        dst->AddNewAfter(idAfter);
    dst->m_Tipologia = src->m_Tipologia;
    dst->m_Titolo = src->m_Titolo;
    dst->m_Dotazione = src->m_Dotazione;
    // Within one archive the copy gets an internal code of its own, since nodes are looked up by
    // that code. In another archive it keeps the source's code A, and if the source has no origin
    // code, A is stored as the origin too.
    if (src->m_CodeInternal.IsNull() || sameArchive)
        dst->m_CodeInternal.SetNewValue();
    else
        dst->m_CodeInternal = src->m_CodeInternal;
    if (!src->m_CodeOrigin.IsNull() || sameArchive)
        dst->m_CodeOrigin = src->m_CodeOrigin;
    else
        dst->m_CodeOrigin = src->m_CodeInternal;
    const long id = dst->Update();
    for (const char *table : kNodeTables)
        CopyRows(table, idSource, id);
    // The unit's own records are its detail nodes.
    QList<long> details;
    // Ids are gathered before any copying, because the target can be the same tree, and each copy
    // adds nodes to it.
    for (auto *child = src->Get(idSource)->GetFirstChildren(); child; child = child->GetNext())
        if (isDetail(child->tipologia))
            details.append(child->GetId());
    for (long detail : details)
        CopyNode(detail, 0, id, true);
    return id;
}

void CUTTreeCopyWizard::CopyRows(const char *table, long idSource, long idTarget)
{
    VdbRecordsetBase rows(m_pSource->GetDatabase());
    rows.Open(QStringLiteral("SELECT * FROM [%1] WHERE [IdUTTree]=? ORDER BY [Id]").arg(QString::fromUtf8(table)),
              VdbRecordsetBase::openReadOnly, {qlonglong(idSource)});
    QStringList columns;
    for (int i = 0; i < rows.GetFieldCount(); ++i)
        columns << rows.GetFieldName(i);
    const int idIndex = columns.indexOf(QStringLiteral("Id"));
    const int parentIndex = columns.indexOf(QStringLiteral("IdParent"));
    QStringList names;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        // Id is left out so that the database gives each copied row a new one.
        if (i == idIndex)
            continue;
        names << QLatin1Char('[') + columns[i] + QLatin1Char(']');
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                            .arg(QString::fromUtf8(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    VdbDatabase *db = m_pTarget->GetDatabase();
    // If rows 10 and 12, where 12 has parent 10, are inserted as 40 and 41, the map turns 10 into
    // 40 and the second row gets parent 40. A parent that isn't in the map becomes NULL.
    QHash<long, long> ids; // rows of a detail tree: their parents come first by id
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        VdbValues values;
        for (int i = 0; i < columns.size(); ++i) {
            if (i == idIndex)
                continue;
            const QString &c = columns[i];
            if (c == QLatin1String("IdArchivio"))
                values << qlonglong(m_pTarget->GetId());
            else if (c == QLatin1String("IdUTTree"))
                values << qlonglong(idTarget);
            else if (i == parentIndex)
                values << (ids.contains(long(rows.GetFieldValue(i).toLongLong())) ? QVariant(qlonglong(ids.value(long(rows.GetFieldValue(i).toLongLong()))))
                                                                                   : QVariant());
            else
                values << rows.GetFieldValue(i);
        }
        db->Execute(sql, values);
        if (idIndex >= 0)
            ids.insert(long(rows.GetFieldValue(idIndex).toLongLong()), long(db->GetLastInsertId()));
    }
}
