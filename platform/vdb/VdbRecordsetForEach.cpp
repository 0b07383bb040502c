/*
 * Walks rows by a list of ids taken at construction, so the recordset may change during the loop;
 * rows added meanwhile are not visited. next looks each id up again to get a current bookmark.
 */
#include "VdbRecordsetForEach.h"
#include "VdbRecordset.h"

VdbRecordsetForEach::VdbRecordsetForEach(VdbRecordset &recordset, int selectedOnly)
    : m_rs(recordset)
{
    m_ids.reserve(recordset.GetCount());
    for (VdbBookmark bm = recordset.GetFirst(); !bm.IsNull(); bm = recordset.GetNextInOrder(bm))
        if (!selectedOnly || recordset.IsSelected(bm))
            m_ids << recordset.GetId(bm);
}

VdbRecordsetForEach::VdbRecordsetForEach(VdbRecordset &recordset, long rootId, int includeRoot, int selectedOnly)
    : m_rs(recordset)
{
    Collect(recordset.GetBookmark(rootId), includeRoot != 0, selectedOnly);
}

void VdbRecordsetForEach::Collect(VdbBookmark from, bool includeFrom, int selectedOnly)
{
    if (from.IsNull())
        return;
    if (includeFrom && (!selectedOnly || m_rs.IsSelected(from)))
        m_ids << m_rs.GetId(from);
    // Children are examined even when their parent is not selected, so a selected row deep in the
    // subtree is still found.
    for (VdbBookmark c = m_rs.GetFirstChild(from); !c.IsNull(); c = m_rs.GetNext(c))
        Collect(c, true, selectedOnly);
}

bool VdbRecordsetForEach::next()
{
    while (m_pos < m_ids.size()) {
        id = m_ids.at(m_pos++);
        bookmark = m_rs.GetBookmark(id);
        if (!bookmark.IsNull())
            return true;
    }
    // Cleared at the end so that no stale row stays behind.
    id = 0;
    bookmark = VdbBookmark();
    return false;
}

void VdbRecordsetForEach::MoveRecordset()
{
    m_rs.MoveBookmark(bookmark);
}
