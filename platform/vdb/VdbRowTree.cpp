/*
 * Keeps the rows of a recordset in two structures that are maintained separately: a hash by id,
 * and the lists of siblings reached from m_roots. Add and Remove touch only the hash, Insert and
 * Detach only the lists, so a caller adding or deleting a row needs both. A load calls Add for its
 * rows and then Link, which builds the lists in one go. The place noted in a row is only a hint,
 * which SiblingIndex checks and renews, so changes to a list need not renumber it.
 */
#include "VdbRowTree.h"
#include "VdbRow_p.h"

#include <QSet>
#include <algorithm>

void VdbRowTree::Add(VdbRow *row)
{
    m_byId.insert(row->id, row);
}

void VdbRowTree::Remove(VdbRow *row)
{
    // Add replaces an entry with the same id, so the one found may belong to another row, which
    // must stay.
    auto it = m_byId.find(row->id);
    if (it != m_byId.end() && it.value() == row)
        m_byId.erase(it);
}

// Empties both structures but leaves the parent and children pointers in the rows as they were;
// the rows are fit only for freeing or linking anew.
std::vector<VdbRow *> VdbRowTree::TakeAll()
{
    std::vector<VdbRow *> all;
    all.reserve(size_t(m_byId.size()));
    for (VdbRow *r : std::as_const(m_byId))
        all.push_back(r);
    m_byId.clear();
    m_roots.clear();
    return all;
}

void VdbRowTree::Reserve(qsizetype rows)
{
    m_byId.reserve(m_byId.size() + rows);
}

void VdbRowTree::Link(const std::vector<VdbRow *> &rows, const std::function<long(const VdbRow *)> &parentOf,
                      const std::function<bool(VdbRow *, VdbRow *)> &less)
{
    // Each row's place counts its children first, so that every list of
    // children is made in its full size at once rather than grown row by
    // row; a place is checked before use, so the count does no harm.
    for (VdbRow *r : rows)
        r->place = 0;
    size_t roots = 0;
    for (VdbRow *r : rows) {
        VdbRow *parent = nullptr;
        if (parentOf) {
            const long pid = parentOf(r);
            // A row that names itself as parent goes to the top level here, so the loops left for
            // later have at least two rows.
            if (pid != 0 && pid != r->id)
                parent = m_byId.value(pid, nullptr);
        }
        r->parent = parent;
        // With rows 1, 2 and 3, where 2 and 3 name 1 as parent, the place of row 1 becomes 2 and
        // roots becomes 1.
        ++(parent ? parent->place : roots);
    }
    m_roots.reserve(m_roots.size() + roots);
    for (VdbRow *r : rows)
        r->children.reserve(r->place);
    for (VdbRow *r : rows) {
        auto &sib = Siblings(r->parent);
        // From here on place is an index again. The counts were used up by the reserve calls
        // above, which therefore have to finish for all rows first.
        r->place = sib.size();
        sib.push_back(r);
    }
    // Most orders keep the rows as they came: checking that costs one
    // comparison per row, a stable sort many and a buffer per list.
    const auto sort = [&less](std::vector<VdbRow *> &list) {
        if (less && list.size() > 1 && !std::is_sorted(list.begin(), list.end(), less))
            std::stable_sort(list.begin(), list.end(), less);
    };
    sort(m_roots);
    for (VdbRow *r : rows)
        sort(r->children);
    if (!parentOf)
        return;
    // A parent loop leaves rows unreachable from the top. Each row is in one
    // list of children only, so a walk from the top meets every reachable
    // row once: when it meets them all there is no loop.
    size_t reachable = 0;
    std::vector<VdbRow *> stack(m_roots.begin(), m_roots.end());
    while (!stack.empty()) {
        VdbRow *x = stack.back();
        stack.pop_back();
        ++reachable;
        stack.insert(stack.end(), x->children.begin(), x->children.end());
    }
    // This comparison relies on the tree holding no rows but those passed in; others at the top
    // level would be counted too.
    if (reachable == rows.size())
        return;
    // Lift the rows of the loops to the top.
    QSet<VdbRow *> reached;
    const auto reach = [&reached](VdbRow *from) {
        std::vector<VdbRow *> stack{from};
        while (!stack.empty()) {
            VdbRow *x = stack.back();
            stack.pop_back();
            reached.insert(x);
            stack.insert(stack.end(), x->children.begin(), x->children.end());
        }
    };
    for (VdbRow *r : m_roots)
        reach(r);
    for (VdbRow *r : rows) {
        if (reached.contains(r))
            continue;
        // Detaching comes before the walk because it cuts the loop; otherwise reach would circle
        // forever. With A under B and B under A, A coming first is lifted, and its walk then
        // reaches B, which stays a child of A. Lifted rows go after the sorted top rows, unsorted.
        Detach(r);
        m_roots.push_back(r);
        reach(r);
    }
}

// The row must not be in a list of siblings already, since it is not taken out of one here. When
// after is not among the children of parent, the row goes to the end.
void VdbRowTree::Insert(VdbRow *row, VdbRow *parent, VdbRow *after, bool first)
{
    auto &sib = Siblings(parent);
    row->parent = parent;
    if (first || !after) {
        sib.insert(sib.begin(), row);
        return;
    }
    auto it = std::find(sib.begin(), sib.end(), after);
    sib.insert(it == sib.end() ? sib.end() : it + 1, row);
}

// The row keeps its own children, so the whole subtree leaves with it, and it can still be found
// by id.
void VdbRowTree::Detach(VdbRow *row)
{
    auto &sib = Siblings(row->parent);
    sib.erase(std::remove(sib.begin(), sib.end(), row), sib.end());
    row->parent = nullptr;
}

std::vector<VdbRow *> &VdbRowTree::Siblings(VdbRow *parent)
{
    return parent ? parent->children : m_roots;
}

const std::vector<VdbRow *> &VdbRowTree::Siblings(VdbRow *parent) const
{
    return parent ? parent->children : m_roots;
}

// After an insert at the front of a list, the row noted at place 0 stands at index 1. The check
// fails, and the scan renumbers the whole list, so the next calls along it hit at once. Although
// const, this writes to the rows.
size_t VdbRowTree::SiblingIndex(VdbRow *row) const
{
    const auto &sib = Siblings(row->parent);
    if (row->place < sib.size() && sib[row->place] == row)
        return row->place;
    // The siblings changed since: note every place at once, so that a walk
    // along them stays linear.
    size_t index = sib.size();
    for (size_t i = 0; i < sib.size(); ++i) {
        sib[i]->place = i;
        if (sib[i] == row)
            index = i;
    }
    return index;
}

VdbRow *VdbRowTree::First() const
{
    return m_roots.empty() ? nullptr : m_roots.front();
}

VdbRow *VdbRowTree::Last() const
{
    return m_roots.empty() ? nullptr : m_roots.back();
}

VdbRow *VdbRowTree::Next(VdbRow *row) const
{
    if (!row)
        return nullptr;
    const auto &sib = Siblings(row->parent);
    const size_t i = SiblingIndex(row);
    return i + 1 < sib.size() ? sib[i + 1] : nullptr;
}

VdbRow *VdbRowTree::Prev(VdbRow *row) const
{
    if (!row)
        return nullptr;
    const auto &sib = Siblings(row->parent);
    const size_t i = SiblingIndex(row);
    // A row missing from the list has the list's size as index; without the upper check the last
    // sibling would be returned for it.
    return i > 0 && i < sib.size() ? sib[i - 1] : nullptr;
}

VdbRow *VdbRowTree::FirstChild(VdbRow *row) const
{
    const auto &c = Siblings(row);
    return c.empty() ? nullptr : c.front();
}

VdbRow *VdbRowTree::LastChild(VdbRow *row) const
{
    const auto &c = Siblings(row);
    return c.empty() ? nullptr : c.back();
}

// Goes down to the first child, else to the next sibling of the row or of its nearest ancestor
// that has one. Starting from null and passing each result back in visits the whole tree, until
// null comes back.
VdbRow *VdbRowTree::NextInOrder(VdbRow *row) const
{
    if (!row)
        return First();
    if (!row->children.empty())
        return row->children.front();
    for (VdbRow *r = row; r; r = r->parent)
        if (VdbRow *n = Next(r))
            return n;
    return nullptr;
}

int VdbRowTree::Level(const VdbRow *row) const
{
    int level = 0;
    for (const VdbRow *r = row ? row->parent : nullptr; r; r = r->parent)
        ++level;
    return level;
}

// Ids from the top-level ancestor down to the row itself; empty for a null row.
QList<long> VdbRowTree::Path(const VdbRow *row) const
{
    QList<long> path;
    for (const VdbRow *r = row; r; r = r->parent)
        path.prepend(r->id);
    return path;
}

int VdbRowTree::CountChildren(const VdbRow *row) const
{
    return int(row ? row->children.size() : m_roots.size());
}

int VdbRowTree::CountAllChildren(VdbRow *row) const
{
    if (!row)
        return Count();
    std::vector<VdbRow *> all;
    CollectSubtree(row, all);
    // The subtree includes the row itself, hence the minus one.
    return int(all.size()) - 1;
}

// Appends to out without clearing it. The row must not be null, and the recursion goes as deep as
// the tree.
void VdbRowTree::CollectSubtree(VdbRow *row, std::vector<VdbRow *> &out) const
{
    out.push_back(row);
    for (VdbRow *c : row->children)
        CollectSubtree(c, out);
}

// Any nonzero mark counts, also the 2 and 4 set by AnalizeSelect.
bool VdbRowTree::HaveSelected() const
{
    for (const VdbRow *r : m_byId)
        if (r->selected)
            return true;
    return false;
}

bool VdbRowTree::HaveChildrenSelected(VdbRow *row) const
{
    if (!row)
        return HaveSelected();
    std::vector<VdbRow *> sub;
    CollectSubtree(row, sub);
    // Index 0 is the row itself, whose own mark does not count.
    for (size_t i = 1; i < sub.size(); ++i)
        if (sub[i]->selected)
            return true;
    return false;
}

void VdbRowTree::ResetSelect()
{
    for (VdbRow *r : std::as_const(m_byId))
        r->selected = 0;
}

void VdbRowTree::AnalizeSelect(int kind)
{
    // The marked rows are gathered before any new mark is set, so that old 2 and 4 marks are gone
    // by then and cannot stop a climb early.
    std::vector<VdbRow *> marked;
    for (VdbRow *r : std::as_const(m_byId)) {
        if (r->selected == 1)
            marked.push_back(r);
        else
            r->selected = 0; // marks of an earlier analysis
    }
    for (VdbRow *r : marked) {
        if (kind & 1)
            for (VdbRow *p = r->parent; p && !p->selected; p = p->parent)
                p->selected = 2;
        if (kind & 2) {
            std::vector<VdbRow *> sub;
            CollectSubtree(r, sub);
            for (size_t i = 1; i < sub.size(); ++i)
                if (!sub[i]->selected)
                    sub[i]->selected = 4;
        }
    }
}
