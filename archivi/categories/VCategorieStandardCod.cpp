/*
 * Writes new codes over the category tree held by the recordset it is given. Init sizes the list
 * of level rows from the depth of the tree, the caller then fills in patterns and switches, and
 * Renumber walks the tree and stores a code for each category whose level row is enabled and has
 * pattern elements. Init has to run first, because with no rows Renumber finds nothing enabled and
 * returns at once. The level rows are the state shared with whoever edits them through Rows.
 */
#include "VCategorieStandardCod.h"
#include "VCategorieStandardTable.h"

#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VProgress.h"

#include <QList>

namespace {
constexpr int kCodMsgTitle = 15338;
} // namespace

VCategorieStandardCod::VCategorieStandardCod(VCategorieStandardTable *recordset) : m_pRecordset(recordset) {}

void VCategorieStandardCod::Init()
{
    // Earlier patterns and switches are dropped. Tree levels count from 0 and rows from 1, so a
    // deepest level of 2 gives rows 1 to 3.
    m_rows.clear();
    int levels = 0;
    if (m_pRecordset && m_pRecordset->IsOpen())
        for (VdbBookmark bm = m_pRecordset->GetFirst(); !bm.IsNull(); bm = m_pRecordset->GetNextInOrder(bm))
            levels = std::max(levels, m_pRecordset->GetLevel(bm) + 1);
    for (int k = 1; k <= levels; ++k)
        m_rows.append(VCategorieStandardCodRowData(unsigned(k)));
}

int VCategorieStandardCod::Renumber(const QList<long> &selected, VProgress *progress)
{
    VCategorieStandardTable &rs = *m_pRecordset;
    if (std::none_of(m_rows.cbegin(), m_rows.cend(), [](const VCategorieStandardCodRowData &r) { return r.enabled; }))
        return 1;
    // The queue starts with the top-level categories; descendants join it as their parents are
    // handled.
    QList<VdbBookmark> queue;
    for (VdbBookmark bm = rs.GetFirst(); !bm.IsNull(); bm = rs.GetNext(bm))
        queue.append(bm);
    if (progress) {
        progress->SetTitle(VArchiviResource().LoadString(kCodMsgTitle));
        progress->SetRange(0, queue.size());
        progress->SetPos(0);
    }
    const bool onlySelected = m_nSelectedOnly != 0;
    if (onlySelected) {
        rs.ResetSelect();
        for (long id : selected) {
            const VdbBookmark bm = rs.GetBookmark(id);
            if (!bm.IsNull())
                rs.SetSelected(bm);
        }
        if (rs.HaveSelected())
            rs.AnalizeSelect(0);
    }
    const int maxLength = rs.m_Codice.GetMaxLength();

    // One transaction: a failure on any category leaves every code as it was.
    VdbTransaction transaction(rs.GetDatabase());
    try {
        while (!queue.isEmpty()) {
            if (progress && progress->CheckCancel())
                break;
            const VdbBookmark bm = queue.takeFirst();
            // A category that is skipped here still has its children queued below, so a deeper
            // level can be renumbered on its own.
            if (!onlySelected || rs.IsSelected(bm)) {
                const int level = rs.GetLevel(bm) + 1;
                const VCategorieStandardCodRowData *row = level <= m_rows.size() ? &m_rows[level - 1] : nullptr;
                if (row && row->enabled && !row->elements.isEmpty()) {
                    // The place counts only earlier siblings that take part. With b and d selected
                    // among a, b, c, d, b gets 0 and d gets 1, leaving no gap.
                    int n = 0;
                    for (VdbBookmark p = rs.GetPrev(bm); !p.IsNull(); p = rs.GetPrev(p))
                        if (!onlySelected || rs.IsSelected(p))
                            ++n;
                    QString code = row->RenderCode(n);
                    if (row->oldCode)
                        code += rs.GetBufferedCodice(bm);
                    // The walk has already passed the parent, so any new code for it was stored
                    // before it is read here as a prefix.
                    const VdbBookmark parent = rs.GetParent(bm);
                    if (row->parentCode && !parent.IsNull())
                        code.prepend(rs.GetBufferedCodice(parent));
                    // The cut takes characters from the end, so an appended old code is shortened
                    // before the new code or the prefix.
                    if (maxLength > 0)
                        code.truncate(maxLength);
                    rs.MoveBookmark(bm);
                    rs.Edit();
                    rs.m_Codice = code;
                    rs.Update();
                }
            }
            QList<VdbBookmark> children;
            for (VdbBookmark c = rs.GetFirstChild(bm); !c.IsNull(); c = rs.GetNext(c))
                children.append(c);
            // Prepending in reverse keeps sibling order and puts the children ahead of the
            // parent's remaining siblings, which makes the walk depth first.
            for (auto it = children.crbegin(); it != children.crend(); ++it)
                queue.prepend(*it);
            if (progress)
                progress->SetPos(progress->GetPos() + 1);
        }
        transaction.CommitTrans();
    } catch (const VException &e) {
        transaction.RollbackTrans();
        // A second failure while resynchronising is swallowed so that the first one, the cause, is
        // what gets reported.
        try {
            rs.ResyncAll();
        } catch (const VException &) {
        }
        e.ReportError();
        return 0;
    }
    // Reached after a user stop as well, since the codes written until then have been committed.
    VCategorieStandardTable::s_Sink.SinkAdvise(qintptr(0));
    return 1;
}
