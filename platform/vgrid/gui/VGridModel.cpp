/*
 * Puts the core behind Qt's table interface and passes messages both ways. Questions from views
 * become exchanges with the core, while the core's announcements, the Grid functions, become model
 * signals or begin and end pairs. The core counts rows from 1 and Qt from 0, and the conversion is
 * made here; columns count from 0 on both sides. The model registers with the core on construction
 * and signs off on destruction, unless GridDestroyed came first.
 */
#include "VGridModel.h"

#include "VGridCore.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {
// The header mark of a filtered column: a small funnel.
QIcon filterIcon()
{
    // Built on first use, since a QPixmap needs the running application, then shared by all
    // filtered columns.
    static QIcon icon = [] {
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2a, 0x6f, 0xb0));
        p.setPen(Qt::NoPen);
        const QPointF funnel[] = {{1, 1}, {11, 1}, {7, 6}, {7, 11}, {5, 10}, {5, 6}};
        p.drawPolygon(funnel, 6);
        return QIcon(pm);
    }();
    return icon;
}
} // namespace

VGridModel::VGridModel(VGridCore *core, QObject *parent)
    : QAbstractTableModel(parent)
    , m_core(core)
{
    m_core->SetView(this);
}

VGridModel::~VGridModel()
{
    // Another view may have registered since; its registration must not be wiped out.
    if (m_core && m_core->GetView() == this)
        m_core->SetView(nullptr);
}

void VGridModel::GridDestroyed()
{
    // The reset makes views drop their indexes. Afterwards both counts are 0, so views have no
    // cells to ask for; data and flags rely on that, as they use m_core untested.
    beginResetModel();
    m_core = nullptr;
    endResetModel();
}

int VGridModel::rowCount(const QModelIndex &parent) const
{
    if (!m_core)
        return 0;
    // Rows have no children for Qt, even in a tree grid: the tree exists only in the word that
    // TreeRole returns.
    return parent.isValid() ? 0 : m_core->RowGetTotal();
}

int VGridModel::columnCount(const QModelIndex &parent) const
{
    if (!m_core)
        return 0;
    return parent.isValid() ? 0 : m_core->ColGetCount();
}

QVariant VGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int col = index.column();
    const int kind = m_core->ColGet(col).kind;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ForegroundRole:
    case NullRole:
    case Qt::CheckStateRole: {
        // One exchange answers all four roles, so text, colour, null mark and check state come
        // from the same source.
        VGridData d(VGridData::kindDisplay, row, col);
        m_core->CellGetDisplay(d);
        if (role == Qt::DisplayRole)
            return kind == VGridColumn::kindBool ? QVariant() : QVariant(d.text);
        // A colour column shows its colour as a swatch; its text stays readable.
        if (role == Qt::ForegroundRole && kind == VGridColumn::kindColour)
            return d.null ? QVariant(QColor(Qt::gray)) : QVariant();
        if (role == Qt::ForegroundRole)
            return d.colour ? QVariant(QColor::fromRgb(d.colour)) : (d.null ? QVariant(QColor(Qt::gray)) : QVariant());
        if (role == NullRole)
            return d.null;
        // An invalid value gives no check state at all rather than an unchecked one.
        if (kind != VGridColumn::kindBool || !d.value.isValid())
            return {};
        return d.value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::EditRole:
        return m_core->CellGetEdit(row, col);
    case Qt::ToolTipRole: {
        // A rich text shows its text; another cell only a tip its column
        // offers (result 1), such as why its value is missing.
        VGridData d(VGridData::kindTip, row, col);
        m_core->CellGetDisplay(d);
        if (kind != VGridColumn::kindRtf && d.result != 1)
            return {};
        return d.text;
    }
    case Qt::TextAlignmentRole:
        return kind == VGridColumn::kindNumber ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case TreeRole:
        return m_core->IsTreeCol(col) ? m_core->OnTreeGetAttrib(row) : 0;
    case KindRole:
        return kind;
    default:
        return {};
    }
}

bool VGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    // A check state becomes a bool: Checked gives true, the other states false. Roles other than
    // this and EditRole are refused.
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    // Remembered because a delegate's setModelData returns nothing; the view reads it to decide
    // whether the editor may close. No dataChanged is sent here: that happens when the core calls
    // GridRedraw.
    m_lastAccepted = m_core->CellSetEdit(index.row() + 1, index.column(), v);
    return m_lastAccepted;
}

Qt::ItemFlags VGridModel::flags(const QModelIndex &index) const
{
    // The empty area around the rows must take drops as well.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (m_core->RowGetAttrib() & VGridCore::attrData)
        f |= Qt::ItemIsDragEnabled;
    // A yes/no cell is made checkable, not editable, since it is switched in place and has no
    // editor.
    if (m_core->CellCanEdit(index.row() + 1, index.column())) {
        f |= m_core->ColGet(index.column()).kind == VGridColumn::kindBool ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

QVariant VGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_core)
        return {};
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return m_core->RowGetState(section + 1, VGridCore::stateAppend) ? QStringLiteral("*") : QString::number(section + 1);
        return {};
    }
    if (section < 0 || section >= m_core->ColGetCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_core->ColGet(section).title;
    case Qt::DecorationRole:
        return m_core->RowFilterGet(section).isEmpty() ? QVariant() : QVariant(filterIcon());
    case Qt::ToolTipRole:
        return m_core->RowFilterTip(section);
    default:
        return {};
    }
}

// Turns a 1-based start and a count into Qt's inclusive 0-based range: row 3 with count 2 gives 2
// to 3. The core must call this before its row count changes and GridRowsInserted after.
void VGridModel::GridRowsAboutToInsert(int row, int count)
{
    beginInsertRows(QModelIndex(), row - 1, row + count - 2);
}

void VGridModel::GridRowsInserted()
{
    endInsertRows();
}

// The same conversion: row 5 with count 1 gives 4 to 4. GridRowsRemoved must follow once the rows
// are gone.
void VGridModel::GridRowsAboutToRemove(int row, int count)
{
    beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
}

void VGridModel::GridRowsRemoved()
{
    endRemoveRows();
}

void VGridModel::GridAboutToReset()
{
    // Resets may nest; only the outermost pair reaches Qt. Each call therefore needs its
    // GridReset, or the views stay in the middle of a reset.
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void VGridModel::GridReset()
{
    if (--m_resetDepth == 0)
        endResetModel();
}

// A row of 0 or less means the whole grid with its titles, a negative column the whole row.
// Positions past the end are ignored.
void VGridModel::GridRedraw(int row, int col)
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows == 0 || cols == 0)
        return;
    if (row <= 0) {
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        return;
    }
    if (row > rows)
        return;
    if (col < 0)
        emit dataChanged(index(row - 1, 0), index(row - 1, cols - 1));
    else if (col < cols)
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void VGridModel::GridHeaderChanged()
{
    if (const int cols = m_core->ColGetCount())
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
}

void VGridModel::GridColumnsChanged()
{
    // Going through the depth counter lets this merge into a reset already under way. The view
    // rebuilds delegates and widths when the reset ends.
    GridAboutToReset();
    GridReset();
}

void VGridModel::GridFocusChanged(int row, int col)
{
    emit focusMoved(row, col);
}

void VGridModel::GridSelectionChanged()
{
    emit selectionCleared();
}

void VGridModel::GridEditUndo()
{
    emit editUndone();
}

bool VGridModel::GridCommitEdit()
{
    // With no callback set there is no editor to wait for, so the core may go on.
    return m_commit ? m_commit() : true;
}

void VGridModel::GridEditBegin()
{
    emit editBegun();
}
