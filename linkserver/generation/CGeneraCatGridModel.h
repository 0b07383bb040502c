#pragma once
#include "lumolink_export.h"
#include <QAbstractTableModel>

class CGeneraCatGrid;

// The category-to-attribute grid as an item model: one row per category
// and the zone, the columns name, attribute (edited by list position) and
// example. Choosing an attribute in a row clears it in any other row that
// held it, and both rows are redrawn.
class LUMOLINK_EXPORT CGeneraCatGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonna { colNome, colTipo, colEsempio, colonne };
    // The list texts of the attribute column, for its editor.
    static constexpr int ListaRole = Qt::UserRole + 1;

    explicit CGeneraCatGridModel(CGeneraCatGrid &grid, QObject *parent = nullptr);

    // The grid's rows were refilled (a file read, an archive chosen).
    void Ricarica();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The attribute column takes a list position.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    CGeneraCatGrid &m_grid;
};
