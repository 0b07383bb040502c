#pragma once
#include "dedezov_gui_export.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>

class VArchiviPermissionGrid;

// The rights tree of a VArchiviPermissionGrid for a tree view: the line's
// name, then a grant and a deny box. Nothing is copied: every value is
// read from the grid, every tick goes to it.
class DEDEZOV_GUI_EXPORT VArchiviPermissionGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit VArchiviPermissionGridModel(VArchiviPermissionGrid &grid, QObject *parent = nullptr);
    ~VArchiviPermissionGridModel() override;

    // The grid row of an index (-1 for none).
    static int RowOf(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The drawing of a row picture of the grid (VArchiviPermissionGrid::OnTreeGetImage).
    static QString ImagePath(int image);
    static QIcon ImageIcon(int image);

private:
    QModelIndex IndexOfRow(int row, int column) const;

    VArchiviPermissionGrid &m_grid;
    std::weak_ptr<void> m_gridAlive;
};
