/*
 * Edits the caller's list of choices in place as grid rows, row r being list entry r - 1.
 * RecordLoad hands out a heap copy, DataExchange moves cell values between that copy and the grid,
 * RecordSave writes it back once its id is unique, and RecordDestroy frees it. Adding or removing
 * rows changes the list first and the grid after it, so the two stay in step. The list must
 * outlive the grid, which holds only a reference.
 */
#include "VCategorieStandardAttributiSelTypeListGrid.h"

#include "VArchiviResource.h"
#include "VPrompt.h"

#include "VGridColumn.h"
#include "VGridData.h"

namespace {
constexpr int kTitleId = 15305;
constexpr int kTitleCodice = 15306;
constexpr int kTitleTesto = 15307;
constexpr int kTitleValore = 15308;
constexpr int kMsgSameId = 15309;
constexpr int kMsgNotNumber = 16181;

// A number as typed: "," and "." both read as the decimal point.
double typedNumber(const QVariant &value, bool integer)
{
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Blank text counts as 0 and skips the conversion. For an integer column "3,5" becomes "3.5",
    // which toInt refuses, so the error is raised.
    bool ok = text.isEmpty();
    const double number = text.isEmpty() ? 0 : (integer ? double(text.toInt(&ok)) : text.toDouble(&ok));
    if (!ok)
        VGridData::ThrowError(VArchiviResource().LoadString(kMsgNotNumber));
    return number;
}
} // namespace

VCategorieStandardAttributiSelTypeListGrid::VCategorieStandardAttributiSelTypeListGrid(QList<Item> &items) : m_items(items)
{
    const VResourceLanguage &res = VArchiviResource();
    ColAdd(ColId, res.LoadString(kTitleId), 50, 0);
    ColSetKind(0, VGridColumn::kindNumber);
    ColAdd(ColCodice, res.LoadString(kTitleCodice), 50, VGridColumn::flagAutoSize);
    ColAdd(ColTesto, res.LoadString(kTitleTesto), 100, VGridColumn::flagAutoSize | VGridColumn::flagStretch);
    ColAdd(ColValore, res.LoadString(kTitleValore), 80, 0);
    ColSetKind(3, VGridColumn::kindNumber);
    SetLayoutName(QStringLiteral("VCategorieStandardAttributiSelTypeListGrid"));
    RowSetAttrib(attrEdit | attrAdd | attrRemove);
    RowSetDefaultAttrib(attrEdit | attrAdd | attrRemove);
    RecordUse(1);
    Reload();
}

VCategorieStandardAttributiSelTypeListGrid::~VCategorieStandardAttributiSelTypeListGrid()
{
    // Called while the overrides of this class are still in force: once the base destructor runs,
    // a virtual call no longer reaches this RecordDestroy.
    RecordUse(0);
}

void VCategorieStandardAttributiSelTypeListGrid::Reload()
{
    RowSetRange(1, int(m_items.size()));
}

int VCategorieStandardAttributiSelTypeListGrid::RowAdd(int row, int count, int flags)
{
    if (!RowCanAdd(row, flags) || count <= 0)
        return 0;
    // Rows stay the positions of the choices: a blank choice goes in there.
    const int at = std::min(row - 1, int(m_items.size()));
    // Row 3 inserts at index 2, which is the end of a list of two entries.
    for (int i = 0; i < count; ++i)
        m_items.insert(at, Item());
    return RowAddInternal(row, count, flags);
}

int VCategorieStandardAttributiSelTypeListGrid::RowRemove(int first, int count, int redraw)
{
    const int from = first - 1;
    // Rows past the last entry have nothing to remove: with 3 entries, removing 2 rows from row 3
    // drops just the entry at index 2.
    const int n = std::min(count, int(m_items.size()) - from);
    if (from < 0 || n <= 0)
        return 0;
    m_items.remove(from, n);
    return RowRemoveInternal(first, n, redraw);
}

void *VCategorieStandardAttributiSelTypeListGrid::RecordLoad(int row)
{
    // The append row has no entry yet and starts from a default one.
    return new Item(row >= 1 && row <= m_items.size() ? m_items[row - 1] : Item());
}

int VCategorieStandardAttributiSelTypeListGrid::RecordSave(int row, void *record)
{
    const Item &edited = *static_cast<Item *>(record);
    // The row's own entry is skipped, so saving it with its id unchanged is allowed. A refusal
    // leaves the list as it was.
    for (int i = 0; i < m_items.size(); ++i)
        if (i != row - 1 && m_items[i].id == edited.id) {
            VResourceLanguage::MessageBox(VArchiviResource().LoadString(kMsgSameId), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            return 0;
        }
    if (row >= 1 && row <= m_items.size())
        m_items[row - 1] = edited;
    else
        m_items.append(edited);
    return 1;
}

void VCategorieStandardAttributiSelTypeListGrid::RecordDestroy(int, void *record)
{
    delete static_cast<Item *>(record);
}

void VCategorieStandardAttributiSelTypeListGrid::DataExchange(VGridData &data)
{
    auto *item = static_cast<Item *>(RecordFetch(data.GetRow()));
    if (!item)
        return;
    const int id = ColGet(data.GetCol()).id;
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = 1;
        return;
    }
    if (data.IsSet()) {
        // Leaving early keeps an untouched cell from being parsed and marked as stored.
        if (!data.IsChanged())
            return;
        switch (id) {
        case ColId:
            // The number is parsed before the assignment, so a refused entry leaves the copy's old
            // id in place.
            item->id = qint32(typedNumber(data.value, true));
            break;
        case ColCodice:
            item->code = data.value.toString();
            break;
        case ColTesto:
            item->text = data.value.toString();
            break;
        case ColValore:
            item->value = typedNumber(data.value, false);
            break;
        default:
            return;
        }
        data.flags |= VGridData::flagStored;
        return;
    }
    QString text;
    switch (id) {
    case ColId:
        text = QString::number(item->id);
        break;
    case ColCodice:
        text = item->code;
        break;
    case ColTesto:
        text = item->text;
        break;
    case ColValore:
        // Up to 15 significant digits with a decimal comma, a form that typedNumber reads back:
        // 2.5 is shown as 2,5.
        text = QString::number(item->value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        break;
    default:
        break;
    }
    // The append row shows nothing until something is typed into it.
    const bool blank = data.GetRow() > m_items.size() && !RowGetState(data.GetRow(), stateModified);
    data.value = blank ? QString() : text;
    if (!data.IsGet())
        data.text = blank ? QString() : text;
}
