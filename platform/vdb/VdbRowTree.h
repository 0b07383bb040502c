#pragma once
#include <QHash>
#include <QList>
#include <functional>
#include <vector>

struct VdbRow;

// The loaded rows of a recordset as a tree: the top-level rows, each row's
// children in their order, the rows by id and their selection marks. A row
// remembers its place among its siblings, so that a walk along them stays
// linear. The tree does not own the rows: the recordset makes and frees them.
class VdbRowTree {
public:
    int Count() const { return int(m_byId.size()); }
    VdbRow *Find(long id) const { return m_byId.value(id, nullptr); }
    bool Contains(long id) const { return m_byId.contains(id); }
    void Add(VdbRow *row);
    // Out of the rows by id (not out of its siblings: see Detach).
    void Remove(VdbRow *row);
    // Every row out of the tree, for the caller to free.
    std::vector<VdbRow *> TakeAll();

    // Room for that many more rows by id.
    void Reserve(qsizetype rows);
    // Places new rows under their parents: `parentOf` gives a row's parent id
    // (0 or an unknown id: top level; no function: all at the top level).
    // Siblings keep the order given, then `less` sorts them (stable); rows
    // caught in a parent loop go to the top level. The rows are Added first,
    // and the tree holds no others.
    void Link(const std::vector<VdbRow *> &rows, const std::function<long(const VdbRow *)> &parentOf,
              const std::function<bool(VdbRow *, VdbRow *)> &less);
    // After `after` among the children of `parent` (null: top level), or
    // first when `first` or no `after`.
    void Insert(VdbRow *row, VdbRow *parent, VdbRow *after, bool first);
    void Detach(VdbRow *row);

    // Null where there is none; a null row stands for the top level.
    std::vector<VdbRow *> &Siblings(VdbRow *parent);
    const std::vector<VdbRow *> &Siblings(VdbRow *parent) const;
    VdbRow *First() const;
    VdbRow *Last() const;
    VdbRow *Next(VdbRow *row) const;
    VdbRow *Prev(VdbRow *row) const;
    VdbRow *FirstChild(VdbRow *row) const;
    VdbRow *LastChild(VdbRow *row) const;
    // Parents before their children.
    VdbRow *NextInOrder(VdbRow *row) const;
    int Level(const VdbRow *row) const;
    QList<long> Path(const VdbRow *row) const;
    int CountChildren(const VdbRow *row) const;
    int CountAllChildren(VdbRow *row) const;
    // The row and its descendants, parents first.
    void CollectSubtree(VdbRow *row, std::vector<VdbRow *> &out) const;

    bool HaveSelected() const;
    bool HaveChildrenSelected(VdbRow *row) const;
    void ResetSelect();
    // Keeps the marks 1; bit 1 marks their ancestors 2, bit 2 their
    // descendants 4.
    void AnalizeSelect(int kind);

private:
    // Index of the row among its siblings (their size when it is not there).
    size_t SiblingIndex(VdbRow *row) const;

    std::vector<VdbRow *> m_roots;
    QHash<long, VdbRow *> m_byId;
};
