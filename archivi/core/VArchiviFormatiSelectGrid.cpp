/*
 * Edits a working copy of an archive's patterns. The constructor fills two parallel lists in which
 * index row - 1 belongs to grid row `row`, so both must keep the same length and order. Cell edits
 * and the pickers change only these lists, through SetPattern; the archive's formats stay as they
 * were until Apply writes the differences back.
 */
#include "VArchiviFormatiSelectGrid.h"
#include "VArchiviResource.h"

#include "VfcEditControlFormat.h"

#include <algorithm>

VArchiviFormatiSelectGrid::VArchiviFormatiSelectGrid(const VArchiviFormat &format, const VArchiviFormat::Supported &supported)
{
    for (int type = 0; type < VArchiviFormat::formatCount; ++type) {
        if (!supported.contains(type))
            continue;
        m_types << type;
        m_patterns << format.Get(type);
    }
    VGridCore::ColAdd(colName, VArchiviResource().LoadString(txtName), 100, VGridColumn::flagReadOnly | VGridColumn::flagAutoSize);
    VGridCore::ColAdd(colPattern, VArchiviResource().LoadString(txtPattern), 105, VGridColumn::flagAutoSize);
    SetLayoutName(QStringLiteral("ArchiviFormati"));
    RowSetAttrib(attrEdit);
    RowSetDefaultAttrib(attrEdit);
    RowSetRange(1, int(m_types.size()));
}

VArchiviFormatiSelectGrid::~VArchiviFormatiSelectGrid()
{
    RecordUse(0);
}

bool VArchiviFormatiSelectGrid::SetPattern(int row, const QString &pattern)
{
    // An empty pattern is refused and leaves the row as it was; rows count from 1.
    if (pattern.isEmpty() || row < 1 || row > m_patterns.size())
        return false;
    m_patterns[row - 1] = pattern;
    m_modified = true;
    CellRedraw(row, ColFind(colPattern));
    return true;
}

// Compares with the formats as they are now, so a pattern changed and then typed back counts as
// unchanged. With no difference there is no modified mark and no redraw.
int VArchiviFormatiSelectGrid::Apply(VArchiviFormat &format) const
{
    int changed = 0;
    for (int i = 0; i < m_types.size(); ++i) {
        if (format.Get(m_types[i]) == m_patterns[i])
            continue;
        format.Set(m_types[i], m_patterns[i]);
        ++changed;
    }
    if (changed) {
        format.SetModified(1);
        VfcEditControlFormat::RefreshAllEditControls();
    }
    return changed;
}

void VArchiviFormatiSelectGrid::DataExchange(VGridData &data)
{
    const int row = data.GetRow();
    if (row < 1 || row > m_types.size())
        return;
    const int id = ColGet(data.GetCol()).id;
    if (data.GetKind() == VGridData::kindCanEdit) {
        // Only the pattern column may be edited; the name is derived from the type.
        data.result = id == colPattern ? 1 : 0;
        return;
    }
    const QString text = id == colName ? VArchiviFormat::GetFormatName(m_types[row - 1]) : m_patterns[row - 1];
    if (data.IsGet())
        data.value = text;
    else if (data.IsSet() && id == colPattern && data.IsChanged())
        data.flags |= SetPattern(row, data.value.toString()) ? VGridData::flagStored : 0;
    else
        data.text = text;
}
