/*
 * Matches imported rows to existing ones by a case-folded code. The index is built at the first
 * search with a code and then kept current by RowSaved, so later rows of the stream can also match
 * rows stored earlier in the same import.
 */
#include "VdbRecordsetUpgrade.h"
#include "VdbRecordset.h"

namespace {

QString key(const QString &code)
{
    return code.toCaseFolded();
}

} // namespace

VdbRecordsetUpgrade::VdbRecordsetUpgrade() = default;

VdbRecordsetUpgrade::~VdbRecordsetUpgrade() = default;

void VdbRecordsetUpgrade::BeginImport(VdbRecordset *recordset)
{
    m_pRecordset = recordset;
    m_nCount = 0;
    m_index.clear();
    m_indexed = false;
}

VdbBookmark VdbRecordsetUpgrade::ImportSearch(const QString &code)
{
    if (code.isEmpty() || !m_pRecordset)
        return {};
    // The keys of the rows are taken once; rows stored later are added by RowSaved.
    if (!m_indexed) {
        m_indexed = true;
        for (VdbBookmark bm = m_pRecordset->GetFirst(); !bm.IsNull(); bm = m_pRecordset->GetNextInOrder(bm)) {
            const QString k = key(GetSearchCode(bm));
            // With duplicate codes the first row in table order keeps the entry.
            if (!k.isEmpty() && !m_index.contains(k))
                m_index.insert(k, bm);
        }
    }
    return m_index.value(key(code));
}

void VdbRecordsetUpgrade::RowSaved(VdbBookmark bm, const QString &code)
{
    ++m_nCount;
    // Without an index there is nothing to update; a later first search scans the stored rows
    // anyway.
    if (!m_indexed)
        return;
    const QString now = key(GetSearchCode(bm));
    const QString before = key(code);
    if (now != before) {
        const auto it = m_index.constFind(before);
        if (it != m_index.constEnd() && it.value() == bm)
            m_index.remove(before);
    }
    if (!now.isEmpty() && !m_index.contains(now))
        m_index.insert(now, bm);
}
