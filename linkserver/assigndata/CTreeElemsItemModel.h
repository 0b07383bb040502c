#pragma once
#include "lumolink_export.h"
#include <QAbstractItemModel>

class CTreeElemsTree;

// The element tree as an item model, straight over the grouping tree (no
// copy of its nodes): a node's text is made when a view asks for it. The
// view draws the kind's image and the assignment dots from the roles.
class LUMOLINK_EXPORT CTreeElemsItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        NodeRole = Qt::UserRole + 1, // the node number
        KindRole,                    // 1 phase ... 6 element
        // Assignment marks of a type or element node: 1 articles,
        // 2 specifications, 4 safety, 8 maintenance.
        MarksRole,
    };
    enum Mark { MarkArt = 1, MarkCap = 2, MarkSic = 4, MarkMan = 8 };

    explicit CTreeElemsItemModel(const CTreeElemsTree &tree, QObject *parent = nullptr);

    // Around a rebuild of the tree.
    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }

    QModelIndex IndexOf(int node) const;
    int NodeOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const CTreeElemsTree &m_tree;
};
