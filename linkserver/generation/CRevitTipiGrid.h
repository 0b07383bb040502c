#pragma once
#include "lumolink_export.h"
#include "CImportExportQS.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

class CTreeElemsTree;

// The types grid of the quick-set dialog: the categories, families and
// types of the element tree (element nodes are not shown), and per type
// one check column for each kind of assignment it holds. A box starts
// ticked; a kind without items has no box. The rows are kept in display
// order (a row, then its children), numbered from 0.
class LUMOLINK_EXPORT CRevitTipiGrid : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { ColNome = 0, ColArticoli, ColCapitolati, ColSicurezza, ColManutenzione, ColumnCount };
    enum Role { KindRole = Qt::UserRole + 1, RowRole };

    struct RowData {
        int node = -1;
        int kind = 0; // 3 category, 4 family, 5 type
        QString caption;
        int kinds[CImportExportQS::kKinds] = {1, 1, 1, 1};
        int has[CImportExportQS::kKinds] = {0, 0, 0, 0};
        int parent = -1; // row of the parent, -1 at the top
        QList<int> children;
    };

    explicit CRevitTipiGrid(QObject *parent = nullptr);
    ~CRevitTipiGrid() override;

    // Rows for the tree's nodes; the titles by mode.
    void Fill(const CTreeElemsTree &tree, bool esporta);
    void Clear();

    int GetRowCount() const { return int(m_rows.size()); }
    const RowData &GetRow(int row) const { return m_rows.at(row); }
    // Ticks or clears a box of a row that has one; false otherwise.
    bool SetKind(int row, int kind, bool on);
    // The rows that the confirm command writes, in display order: types
    // with at least one kind both held and ticked, whose record and type
    // are there.
    QList<CImportExportQS::Riga> GetChosenRows(const CTreeElemsTree &tree) const;

    // The column layout, kept in the grids' settings under LayoutName() as
    // "id:width:hidden" by column id (201 the name, 202 to 205 the kinds).
    static QString LayoutName() { return QStringLiteral("LumoServerTipiGrid"); }
    static int ColumnId(int column) { return 201 + column; }
    static void SaveLayout(const QList<int> &widths);
    // The stored widths by column, 0 where none is stored; empty when nothing is.
    static QList<int> LoadLayout();

    QModelIndex IndexOfRow(int row, int column = 0) const;
    int RowOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void AddNode(const CTreeElemsTree &tree, int node, int parentRow);
    bool HasBox(const QModelIndex &index) const;

    QList<RowData> m_rows;
    QList<int> m_top;
    bool m_bExport = true;
};
