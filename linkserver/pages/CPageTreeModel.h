#pragma once
#include "lumolink_export.h"
#include <QAbstractItemModel>
#include <QList>
#include <QString>

#include <vector>

class QItemSelectionModel;

// The tree control of a page as an item model: items by handle (0 is no
// item, the root), each with a text, an image number and an item datum;
// the caret and the chosen items are the model's selection model, which
// the window shares; the drop-highlighted item is kept here. Items are
// added under a parent, last; only top-level items are deleted one by one
// (the lists of assigned items), a whole tree at once.
class LUMOLINK_EXPORT CPageTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { ImageRole = Qt::UserRole + 1, DataRole, DropHiliteRole };

    explicit CPageTreeModel(QObject *parent = nullptr);
    ~CPageTreeModel() override;

    // Adds an item as the last child of parent (0: top level); its handle.
    int InsertItem(int parent, const QString &text, int image, qint64 data);
    void DeleteAllItems();
    // Deletes a top-level item.
    void DeleteItem(int item);

    bool IsItem(int item) const;
    int GetParentItem(int item) const;
    int GetChildItem(int item) const;
    int GetNextSiblingItem(int item) const;
    // The number of items before it under its parent.
    int GetPosition(int item) const;
    int GetCount() const { return m_count; }
    QString GetItemText(int item) const;
    int GetItemImage(int item) const;
    qint64 GetItemData(int item) const;
    void SetItemData(int item, qint64 data);

    // The caret item (the current one) and the chosen items, in the order
    // the user chose them.
    QItemSelectionModel *GetSelectionModel() const { return m_selection; }
    int GetCaretItem() const;
    void SelectItem(int item);
    QList<int> GetChosenItems() const;
    void ClearChosen();
    int GetDropHiliteItem() const { return m_dropHilite; }
    void SetDropHiliteItem(int item);
    // Asks the window to expand an item.
    void Expand(int item) { emit expandRequested(IndexOf(item)); }

    QModelIndex IndexOf(int item) const;
    int ItemOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void expandRequested(const QModelIndex &index);

private:
    struct Node {
        QString text;
        int image = 0;
        qint64 data = 0;
        int parent = 0;
        int row = 0; // place among the parent's children
        bool alive = true;
        std::vector<int> children;
    };
    const std::vector<int> &ChildrenOf(int item) const { return item == 0 ? m_roots : m_nodes[size_t(item - 1)].children; }
    std::vector<int> &ChildrenOf(int item) { return item == 0 ? m_roots : m_nodes[size_t(item - 1)].children; }
    int RowOf(int item) const;

    std::vector<Node> m_nodes; // handle h is m_nodes[h - 1]
    std::vector<int> m_roots;
    int m_count = 0;
    int m_dropHilite = 0;
    QItemSelectionModel *m_selection;
};
