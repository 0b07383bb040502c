/*
 * Shows a CGeneraCatGrid in Qt views without a copy of its own: reads go straight to the
 * referenced grid, which must outlive the model. An edit passes from setData to the grid's Choose,
 * which may change more than one row, and dataChanged follows for those rows. After code writes
 * the grid's rows directly, Ricarica has to tell the views.
 */
#include "CGeneraCatGridModel.h"
#include "CGeneraCatGrid.h"
#include "GeneraTesti_p.h"

CGeneraCatGridModel::CGeneraCatGridModel(CGeneraCatGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
}

void CGeneraCatGridModel::Ricarica()
{
    beginResetModel();
    endResetModel();
}

int CGeneraCatGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

int CGeneraCatGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colonne;
}

QVariant CGeneraCatGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_grid.rows.size())
        return {};
    const CGeneraCatGrid::RowData &row = m_grid.rows.at(index.row());
    if (role == ListaRole)
        return m_grid.GetListTexts();
    // GetPosition gives -1 for a code the list lacks; the editor then starts at position 0.
    if (role == Qt::EditRole && index.column() == colTipo)
        return qMax(0, m_grid.GetPosition(row.code));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case colNome:
        return row.name;
    case colTipo:
        return m_grid.GetCodeText(row.code);
    case colEsempio:
        return m_grid.GetExampleText(row.code);
    default:
        return {};
    }
}

QVariant CGeneraCatGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= colonne)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The section is added to the first text id, so the heading texts must follow each other in
    // column order.
    return GeneraTesti::Testo(GeneraTesti::GrigliaNome + section);
}

Qt::ItemFlags CGeneraCatGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == colTipo)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CGeneraCatGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != colTipo || role != Qt::EditRole)
        return false;
    bool ok = false;
    const int position = value.toInt(&ok);
    if (!ok || position < 0 || position >= m_grid.GetListTexts().size())
        return false;
    // Choosing code 5 for row 7 while row 3 holds it returns 7, then 3: both are redrawn from
    // attribute to example.
    for (int row : m_grid.Choose(index.row(), position))
        emit dataChanged(this->index(row, colTipo), this->index(row, colEsempio));
    return true;
}
