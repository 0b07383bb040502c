/*
 * Turns the page's signals into the reset and insert notices that Qt views expect, while data
 * reads straight from the page's rows. The model keeps its own row count, which moves only between
 * those notices, so views never see a row that has not been announced.
 */
#include "CFindResultsModel.h"
#include "CFindImages.h"

#include "CFindPage.h"

CFindResultsModel::CFindResultsModel(CFindPage *page, QObject *parent)
    : QAbstractTableModel(parent), m_page(page), m_headings(page->GetHeadings())
{
    connect(page, &CFindPage::RowsCleared, this, [this] {
        beginResetModel();
        m_count = 0;
        endResetModel();
    });
    connect(page, &CFindPage::RowsAdded, this, [this](int first, int count) {
        // The last row is inclusive: first 40 and count 10 announce rows 40 to 49 and leave
        // m_count at 50. An empty batch would break the range.
        beginInsertRows({}, first, first + count - 1);
        m_count = first + count;
        endInsertRows();
    });
    // Counts rows found before the model was connected.
    m_count = int(page->GetRows().size());
}

int CFindResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_page ? 0 : m_count;
}

int CFindResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant CFindResultsModel::data(const QModelIndex &index, int role) const
{
    // The guarded pointer turns null once the page is destroyed.
    if (!m_page || !index.isValid() || index.row() >= m_count)
        return {};
    const CFindRow &row = m_page->GetRows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return row.columns.value(index.column());
    case Qt::DecorationRole: return index.column() == 0 ? QVariant(CFindImages::Icon(m_page->GetFamily(), row.image)) : QVariant();
    default: return {};
    }
}

QVariant CFindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
