/*
 * Shows and edits a list of level rows that belongs to the caller, writing each accepted change
 * straight into it. The constructor lays out the columns and one grid row per list entry, and
 * DataExchange then answers the grid's requests: whether a cell may be edited, storing a typed
 * value, and supplying a value for editing or display. A pattern is parsed as it is stored, so the
 * elements used for rendering stay in step with its text.
 */
#include "VCategorieStandardCodGrid.h"

#include "VArchiviResource.h"

#include "VGridColumn.h"
#include "VGridData.h"

namespace {
constexpr int kMsgBadPattern = 15337;
}

VCategorieStandardCodGrid::VCategorieStandardCodGrid(QList<VCategorieStandardCodRowData> &rows) : m_rows(rows)
{
    const VResourceLanguage &res = VArchiviResource();
    // Every column fits its title; the pattern takes the rest.
    constexpr int fit = VGridColumn::flagAutoSize;
    // ColAdd takes the column id, while ColSetKind takes the position in order of adding, so a
    // column inserted in between shifts the positions below.
    ColAdd(ColEnabled, res.LoadString(8023), 60, fit);
    ColSetKind(0, VGridColumn::kindBool);
    ColAdd(ColLevel, res.LoadString(15333), 40, VGridColumn::flagReadOnly | fit);
    ColSetKind(1, VGridColumn::kindNumber);
    ColAdd(ColPattern, res.LoadString(15334), 115, VGridColumn::flagAutoSize | VGridColumn::flagStretch);
    ColAdd(ColOldCode, res.LoadString(15335), 60, fit);
    ColSetKind(3, VGridColumn::kindBool);
    ColAdd(ColParentCode, res.LoadString(15336), 60, fit);
    ColSetKind(4, VGridColumn::kindBool);
    ColAdd(ColNumber, res.LoadString(8025), 40, fit);
    ColSetKind(5, VGridColumn::kindNumber);
    RowSetAttrib(attrEdit);
    RowSetDefaultAttrib(attrEdit);
    // Grid rows count from 1, so row r is entry r - 1. The range is read once here, which means
    // the list must be filled before the grid is built.
    RowSetRange(1, int(m_rows.size()));
}

VCategorieStandardCodGrid::~VCategorieStandardCodGrid()
{
    RecordUse(0);
}

void VCategorieStandardCodGrid::DataExchange(VGridData &data)
{
    const int row = data.GetRow();
    if (row < 1 || row > m_rows.size())
        return;
    VCategorieStandardCodRowData &level = m_rows[row - 1];
    const int id = ColGet(data.GetCol()).id;
    if (data.GetKind() == VGridData::kindCanEdit) {
        // The first level has no parent whose code could go in front.
        data.result = id != ColLevel && !(id == ColParentCode && row == 1);
        return;
    }
    if (data.IsSet()) {
        if (!data.IsChanged())
            return;
        switch (id) {
        case ColEnabled:
            level.enabled = data.value.toBool();
            break;
        case ColOldCode:
            level.oldCode = data.value.toBool();
            break;
        case ColParentCode:
            if (row > 1)
                level.parentCode = data.value.toBool();
            break;
        case ColNumber: {
            bool ok = false;
            // An empty, negative or non-numeric entry fails the conversion and is refused with the
            // same message as a bad pattern.
            const uint number = data.value.toString().trimmed().toUInt(&ok);
            if (!ok)
                VGridData::ThrowError(VArchiviResource().LoadString(kMsgBadPattern));
            level.number = number;
            break;
        }
        case ColPattern: {
            const QString pattern = data.value.toString();
            // Parsing clears the elements it works on, so it runs on a copy and a refused pattern
            // leaves the level as it was.
            VCategorieStandardCodRowData check = level;
            check.pattern = pattern;
            int position = 0;
            // An empty pattern is accepted, and Renumber then skips the level. Blanks alone or an
            // empty pair of quotes yield no element and are refused.
            if (!pattern.isEmpty() && check.ParsePattern(position) == 0)
                VGridData::ThrowError(VArchiviResource().LoadString(kMsgBadPattern));
            level.pattern = pattern;
            level.elements = check.elements;
            // The copy was not parsed in this case and still carries the elements of the previous
            // pattern.
            if (pattern.isEmpty())
                level.elements.clear();
            break;
        }
        default:
            return;
        }
        // Reached only when the column is one that can be stored; the level column returns above
        // without the flag.
        data.flags |= VGridData::flagStored;
        return;
    }
    QVariant value;
    switch (id) {
    case ColEnabled:
        value = bool(level.enabled);
        break;
    case ColLevel:
        value = int(level.level);
        break;
    case ColPattern:
        value = level.pattern;
        break;
    case ColOldCode:
        value = bool(level.oldCode);
        break;
    case ColParentCode:
        value = row > 1 ? QVariant(bool(level.parentCode)) : QVariant();
        break;
    case ColNumber:
        value = int(level.number);
        break;
    default:
        break;
    }
    // The editor receives booleans as they are and everything else as text, the form in which the
    // number and pattern cases read it back.
    if (data.IsGet()) {
        data.value = value.typeId() == QMetaType::Bool ? value : QVariant(value.toString());
        return;
    }
    data.value = value;
    data.text = value.typeId() == QMetaType::Bool ? QString() : value.toString();
}
