/*
 * Turns a selection in one recordset into new rows of another. LoadData gathers the topmost
 * selected rows, BuildItems may expand them into a tree of items with ticks, and Copy flattens one
 * or the other into a list of entries, parents before children, and hands each entry to OnCopy
 * inside a transaction. m_bBuilt decides which source is used: the ticks once the tree is built,
 * the selection of the recordset before that. The source pointer is kept, not owned, and read
 * again while copying, so the recordset must live until Copy is done.
 */
#include "VdbCopyWizard.h"
#include "VException.h"
#include "VFilterDBRecords_p.h"
#include "VFilterStrings_p.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include <QPair>
#include <deque>

namespace {
// A local static is made at first use, so SetRunner works even when it is called during the
// start-up of another module.
VdbCopyWizard::Runner &runner()
{
    static VdbCopyWizard::Runner r;
    return r;
}
} // namespace

// One row to copy. The parent is an index rather than a pointer because the vector still grows
// while entries are collected.
struct VdbCopyWizard::Entry {
    VdbBookmark row;
    int parent = -1;       // index of the parent's entry; -1 for a top row
    qint32 lastChild = 0;  // last child copied under this entry's new row
    // 0 until the row is copied; its children then use it as their parent id.
    qint32 newId = 0;
};

VdbCopyWizard::VdbCopyWizard() = default;
VdbCopyWizard::~VdbCopyWizard() = default;

void VdbCopyWizard::SetRunner(Runner r)
{
    runner() = std::move(r);
}

bool VdbCopyWizard::DoModal()
{
    return runner() ? runner()(*this) : true;
}

void VdbCopyWizard::LoadImage(const QStringList &images, int perKind, int collapsed, int expanded, int leaf)
{
    m_images = images;
    m_nImagesPerKind = perKind;
    m_nImageCollapsed = collapsed;
    m_nImageExpanded = expanded;
    m_nImageLeaf = leaf;
}

// Gives an offset inside one group of images, or -1 without a source or images. With the default
// offsets a row with children gives 0 or 1, and a childless row gives 2 whatever expanded says.
int VdbCopyWizard::GetImage(VdbBookmark row, bool expanded) const
{
    if (!m_pSource || m_images.isEmpty())
        return -1;
    if (m_pSource->GetFirstChild(row).IsNull())
        return m_nImageLeaf;
    return expanded ? m_nImageExpanded : m_nImageCollapsed;
}

void VdbCopyWizard::LoadData(VdbRecordset *source)
{
    m_pSource = source;
    m_aSelect.clear();
    m_top.children.clear();
    // Copy goes by m_aSelect again until BuildItems is called for the new source.
    m_bBuilt = false;
    // The old current item was destroyed with the tree.
    m_pCurrent = nullptr;
    if (!source)
        return;
    // Breadth-first over chains of siblings: a selected row is taken without
    // its subtree; an unselected one with selected rows below it opens its
    // children.
    std::deque<VdbBookmark> chains{source->GetFirst()};
    // Shallower rows come first. With an unselected A holding a selected A1, followed by a
    // selected B, the result is B, then A1.
    while (!chains.empty()) {
        for (VdbBookmark row = chains.front(); !row.IsNull(); row = source->GetNext(row)) {
            if (source->IsSelected(row))
                m_aSelect.append(row);
            else if (source->HaveChildrenSelected(row))
                chains.push_back(source->GetFirstChild(row));
        }
        chains.pop_front();
    }
}

// Expands each selected row with a work list instead of recursion, so a deep tree does not use up
// the call stack. Top items keep their default tick.
void VdbCopyWizard::BuildItems()
{
    m_top.children.clear();
    m_bBuilt = true;
    if (!m_pSource)
        return;
    std::vector<Item *> work;
    for (const VdbBookmark &row : std::as_const(m_aSelect)) {
        // Items live on the heap, so the parent and work pointers stay valid when a children
        // vector grows.
        auto item = std::make_unique<Item>();
        item->row = row;
        item->parent = &m_top;
        work.push_back(item.get());
        m_top.children.push_back(std::move(item));
    }
    while (!work.empty()) {
        Item *item = work.back();
        work.pop_back();
        for (VdbBookmark c = m_pSource->GetFirstChild(item->row); !c.IsNull(); c = m_pSource->GetNext(c)) {
            auto child = std::make_unique<Item>();
            child->row = c;
            child->parent = item;
            child->ticked = m_pSource->IsSelected(c) != 0;
            if (!m_pSource->GetFirstChild(c).IsNull())
                work.push_back(child.get());
            item->children.push_back(std::move(child));
        }
    }
    m_pCurrent = m_top.children.empty() ? nullptr : m_top.children.front().get();
}

// Ticks go down to the whole subtree, but only ticking goes up: CollectEntries skips everything
// under an unticked item, so a ticked item needs ticked ancestors to be copied. Clearing leaves
// the ancestors as they are.
void VdbCopyWizard::Tick(Item *item, bool ticked)
{
    if (!item)
        return;
    std::deque<Item *> queue{item};
    while (!queue.empty()) {
        Item *i = queue.front();
        queue.pop_front();
        i->ticked = ticked;
        for (auto &c : i->children)
            queue.push_back(c.get());
    }
    if (ticked)
        for (Item *p = item->parent; p && p != &m_top; p = p->parent)
            p->ticked = true;
}

// Takes the first child, else the next sibling of the item or of its nearest ancestor that has
// one. For A with child A1, then B: A gives A1, A1 gives B, B gives null.
VdbCopyWizard::Item *VdbCopyWizard::Next(Item *item)
{
    if (!item)
        return nullptr;
    if (!item->children.empty())
        return item->children.front().get();
    for (Item *i = item; i && i != &m_top; i = i->parent) {
        auto &siblings = i->parent->children;
        for (size_t k = 0; k + 1 < siblings.size(); ++k)
            if (siblings[k].get() == i)
                return siblings[k + 1].get();
    }
    return nullptr;
}

// The reverse of Next: the deepest last descendant of the sibling before, else the parent. In the
// same tree B gives A1, A1 gives A, and A gives null, as the hidden top item is not a step.
VdbCopyWizard::Item *VdbCopyWizard::Previous(Item *item)
{
    if (!item || item == &m_top)
        return nullptr;
    auto &siblings = item->parent->children;
    for (size_t k = 1; k < siblings.size(); ++k)
        if (siblings[k].get() == item) {
            Item *last = siblings[k - 1].get();
            while (!last->children.empty())
                last = last->children.back().get();
            return last;
        }
    return item->parent == &m_top ? nullptr : item->parent;
}

QString VdbCopyWizard::OnTextItem(VdbRecordset *, VdbBookmark)
{
    return {};
}

QByteArray VdbCopyWizard::OnRtfItem(VdbRecordset *, VdbBookmark)
{
    return {};
}

// Uses a stack, pushing siblings in reverse so that the first one comes off first. A with children
// A1 and A2, then B, gives the parents -1, 0, 0, -1. A row left out takes its subtree with it.
// Needs a source, which Copy checks beforehand.
void VdbCopyWizard::CollectEntries(std::vector<Entry> &entries)
{
    // Pre-order: each top row followed by its subtree.
    std::vector<std::pair<VdbBookmark, int>> stack;
    if (m_bBuilt) {
        std::vector<std::pair<Item *, int>> items;
        for (auto it = m_top.children.rbegin(); it != m_top.children.rend(); ++it)
            if ((*it)->ticked)
                items.emplace_back(it->get(), -1);
        while (!items.empty()) {
            auto [item, parent] = items.back();
            items.pop_back();
            entries.push_back({item->row, parent});
            const int index = int(entries.size()) - 1;
            for (auto it = item->children.rbegin(); it != item->children.rend(); ++it)
                if ((*it)->ticked)
                    items.emplace_back(it->get(), index);
        }
        return;
    }
    for (auto it = m_aSelect.rbegin(); it != m_aSelect.rend(); ++it)
        stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        auto [row, parent] = stack.back();
        stack.pop_back();
        entries.push_back({row, parent});
        const int index = int(entries.size()) - 1;
        QList<VdbBookmark> children;
        for (VdbBookmark c = m_pSource->GetFirstChild(row); !c.IsNull(); c = m_pSource->GetNext(c))
            if (m_pSource->IsSelected(c))
                children.prepend(c);
        for (const VdbBookmark &c : std::as_const(children))
            stack.emplace_back(c, index);
    }
}

// Works through the entries in order, so a parent's new id is known before its children need it.
// Only top rows count in the result, and a stop before the first of them gives 0.
int VdbCopyWizard::Copy(VdbRecordset *destination, qint32 after, qint32 parent, VProgress *progress)
{
    m_nFirstCopied = 0;
    if (!m_pSource || !destination)
        return 0;
    std::vector<Entry> entries;
    CollectEntries(entries);
    if (entries.empty())
        return 0;
    VdbDatabase *database = destination->GetDatabase();
    const qint64 start = progress ? progress->GetPos() : 0;
    int tops = 0;
    database->BeginTrans();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (progress) {
            if (progress->CheckCancel()) {
                // The user stopped: what was copied stays.
                database->CommitTrans();
                return -tops;
            }
            // The copy takes 100 steps from the starting position: four entries from 0 give 25,
            // 50, 75 and 100.
            progress->SetPos(start + qint64(i + 1) * 100 / qint64(entries.size()));
        }
        Entry &e = entries[i];
        // The vector no longer grows here, so the pointer holds.
        Entry *up = e.parent >= 0 ? &entries[size_t(e.parent)] : nullptr;
        QString failure;
        qint32 id = 0;
        try {
            // A child goes after the last child copied under the same new parent, or first when
            // that is still 0. Top rows chain through after: with after 7 and a first new id of
            // 20, the second top row goes after 20.
            id = up ? OnCopy(e.row, destination, up->lastChild, up->newId, 0) : OnCopy(e.row, destination, after, parent, 1);
        } catch (const VException &ex) {
            failure = ex.message();
        }
        // An id of 0 and a caught VException both count as failure; the exception only adds its
        // text to the message.
        if (!id) {
            // A row that cannot be copied undoes the whole copy: no half
            // subtree, no children left at the top.
            database->RollbackTrans();
            destination->ResyncAll();
            m_nFirstCopied = 0;
            QString text = VFilterString(15467);
            if (!failure.isEmpty())
                text += QStringLiteral("\n") + failure;
            // Shown after the rollback, so the transaction does not stay open while the user
            // reads.
            VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            return 0;
        }
        e.newId = id;
        if (up) {
            up->lastChild = id;
        } else {
            after = id;
            ++tops;
        }
        // The first entry is a top row, so this is the id of the first new top row.
        if (!m_nFirstCopied)
            m_nFirstCopied = id;
    }
    database->CommitTrans();
    return tops;
}

// The position comes from after if it is set, otherwise from parent; the parent id is written in
// both cases. An id of 0 from here makes Copy undo everything.
qint32 VdbCopyWizard::OnCopy(VdbBookmark row, VdbRecordset *destination, qint32 after, qint32 parent, int)
{
    // Read before a new row is opened, so a failed read leaves nothing pending in the destination.
    const auto values = VFilterDBReadFields(*m_pSource, row);
    // The first row under a parent takes the first place there.
    if (after) {
        destination->AddNewAfter(after);
    } else if (parent) {
        const VdbBookmark first = destination->GetFirstChild(destination->GetBookmark(parent));
        if (first.IsNull())
            destination->AddNewLast(parent);
        else
            destination->AddNewAt(destination->GetId(first));
    } else {
        destination->AddNewAfter(0);
    }
    try {
        if (parent)
            destination->SetIdParentValue(parent);
        VFilterDBWriteFields(*destination, values);
        return qint32(destination->Update());
    } catch (...) {
        // Drops the half-filled new row before the exception goes on to Copy.
        destination->CancelUpdate();
        throw;
    }
}
