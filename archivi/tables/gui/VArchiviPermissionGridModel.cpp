/*
 * Presents the flat row list of a VArchiviPermissionGrid as a tree of three columns. Each index
 * carries the grid's row number as its internal id, while its own row is the place among its
 * siblings; index, parent and IndexOfRow convert between the two. Ticks go to the grid through
 * setData, and the grid reports changes through two callbacks that the constructor installs and
 * the destructor removes.
 */
#include "VArchiviPermissionGridModel.h"
#include "VArchiviPermissionGrid.h"
#include "VArchiviResource.h"


namespace {

// Maps the model columns 0, 1 and 2 to the grid's own column ids, for setData.
constexpr int kColumns[] = {VArchiviPermissionGrid::colName, VArchiviPermissionGrid::colGrant,
                            VArchiviPermissionGrid::colDeny};

} // namespace

QString VArchiviPermissionGridModel::ImagePath(int image)
{
    if (image == 0)
        return QStringLiteral(":/tables/permesso.svg");
    if (image == 1)
        return QStringLiteral(":/tables/componente.svg");
    // Type headers: the kinds of archive the suite has, the folders apart.
    switch (image - 2) {
    case 0:
        return QStringLiteral(":/tables/elenco.svg");
    case 1:
    case 2:
        return QStringLiteral(":/tables/misure.svg");
    case 4:
        return QStringLiteral(":/tables/capitolati.svg");
    case 5:
        return QStringLiteral(":/tables/sicurezza.svg");
    case 7:
        return QStringLiteral(":/tables/manutenzione.svg");
    case 8:
        return QStringLiteral(":/tables/anagrafica.svg");
    case 17:
        return QStringLiteral(":/tables/cartella.svg");
    default:
        return QStringLiteral(":/tables/archivio.svg");
    }
}

QIcon VArchiviPermissionGridModel::ImageIcon(int image)
{
    return QIcon(ImagePath(image));
}

VArchiviPermissionGridModel::VArchiviPermissionGridModel(VArchiviPermissionGrid &grid, QObject *parent)
    : QAbstractItemModel(parent), m_grid(grid), m_gridAlive(grid.Alive())
{
    m_grid.SetOnReset([this] {
        // The grid calls this with its rows already replaced, so the reset only makes the views
        // drop their old indexes and read again.
        beginResetModel();
        endResetModel();
    });
    m_grid.SetOnChanged([this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 2));
        // Lines below the top rows repaint through the view's own update.
        emit layoutChanged();
    });
}

VArchiviPermissionGridModel::~VArchiviPermissionGridModel()
{
    // The grid may be destroyed first, as in CPermissionDialog. m_grid then refers to a dead
    // object, and only the weak pointer can still be asked.
    if (m_gridAlive.expired())
        return;
    // The callbacks capture this, so a grid that outlives the model must not keep them.
    m_grid.SetOnReset({});
    m_grid.SetOnChanged({});
}

int VArchiviPermissionGridModel::RowOf(const QModelIndex &index)
{
    // Validity decides, not the id, because row 0 is a real grid row whose id is 0.
    return index.isValid() ? int(index.internalId()) : -1;
}

QModelIndex VArchiviPermissionGridModel::IndexOfRow(int row, int column) const
{
    const auto &rows = m_grid.Rows();
    if (row < 0 || row >= rows.size())
        return {};
    const int parent = rows[row].parent;
    // A negative parent marks a top row. If row 7 has parent 2 and the children of row 2 are 5 and
    // 7, the index gets row 1 and id 7.
    const QList<int> &siblings = parent < 0 ? m_grid.TopRows() : rows[parent].children;
    return createIndex(int(siblings.indexOf(row)), column, quintptr(row));
}

QModelIndex VArchiviPermissionGridModel::index(int row, int column, const QModelIndex &parent) const
{
    const QList<int> &children = parent.isValid() ? m_grid.Rows()[RowOf(parent)].children : m_grid.TopRows();
    if (row < 0 || row >= children.size() || column < 0 || column > 2)
        return {};
    return createIndex(row, column, quintptr(children[row]));
}

QModelIndex VArchiviPermissionGridModel::parent(const QModelIndex &child) const
{
    const int row = RowOf(child);
    if (row < 0 || row >= m_grid.Rows().size())
        return {};
    // For a top row the parent is -1 and IndexOfRow returns an invalid index, which Qt takes as
    // the root. Parents are always given in column 0, where rowCount reports children.
    return IndexOfRow(m_grid.Rows()[row].parent, 0);
}

int VArchiviPermissionGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_grid.TopRows().size());
    // By Qt's convention only column 0 has children; the tick columns have none.
    if (parent.column() != 0)
        return 0;
    return int(m_grid.Rows()[RowOf(parent)].children.size());
}

int VArchiviPermissionGridModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant VArchiviPermissionGridModel::data(const QModelIndex &index, int role) const
{
    const int row = RowOf(index);
    // A null line covers an invalid index, so the code below can rely on a row that exists.
    const VArchiviPermissionItem *line = m_grid.Line(row);
    if (!line)
        return {};
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return line->m_strName;
        if (role == Qt::DecorationRole)
            return ImageIcon(m_grid.OnTreeGetImage(row));
        return {};
    }
    if (role == Qt::CheckStateRole)
        return (index.column() == 1 ? m_grid.IsGranted(row) : m_grid.IsDenied(row)) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool VArchiviPermissionGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() == 0)
        return false;
    // Emits nothing itself: the repaint comes from the grid's change callback, which can also
    // cover other lines the tick affects.
    return m_grid.SetCheck(RowOf(index), kColumns[index.column()], value.toInt() == Qt::Checked);
}

Qt::ItemFlags VArchiviPermissionGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A read-only grid still shows its ticks, but without this flag the user cannot change them.
    if (index.column() > 0 && m_grid.IsEditable())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant VArchiviPermissionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return {};
    // The three titles have consecutive resource ids, 15211 for the name to 15213 for the deny
    // column.
    return VArchiviLoadString(15211 + section);
}
