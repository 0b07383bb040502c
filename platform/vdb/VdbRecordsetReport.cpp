/*
 * Groups the rows of a recordset into a tree and walks it for printing. Build passes each row down
 * the levels in AddGroup order, and at each level the group's GetNode returns the next node, which
 * it can find or make with the functions here. Siblings are sorted on insertion, so Print just
 * walks them. Add the groups before Build, and keep the recordset alive until Print has handed its
 * bookmarks to OnPrintRow.
 */
#include "VdbRecordsetReport.h"

#include "VdbRecordset.h"

VdbRecordsetReport::VdbRecordsetReport()
{
    m_root.level = -1;
}

VdbRecordsetReport::~VdbRecordsetReport() = default;

void VdbRecordsetReport::AddGroup(VdbRecordsetReportGroup *group)
{
    // The level is the group's index in m_groups, taken before the append: first 0, then 1. Later
    // lookups by node level rely on it.
    group->m_pReport = this;
    group->m_nLevel = int(m_groups.size());
    group->m_nKey = int(m_groups.size());
    m_groups.append(group);
}

void VdbRecordsetReport::Clear()
{
    // The root is a member and lives on, so its children are deleted here, each with its own
    // subtree. Without emptying the list the root's destructor would delete them again. The heads
    // point into the deleted nodes.
    qDeleteAll(m_root.children);
    m_root.children.clear();
    m_tableOrder.clear();
    m_heads.clear();
}

void VdbRecordsetReport::Build(VdbRecordset &recordset)
{
    Clear();
    m_pRecordset = &recordset;
    // One key object per level serves all rows, so OnGetKey has to overwrite what the previous row
    // left in it.
    std::vector<std::unique_ptr<VdbRecordsetReportGroup::KeyBase>> keys;
    for (VdbRecordsetReportGroup *g : m_groups)
        keys.emplace_back(g->KeyCreate());
    for (VdbBookmark row = recordset.GetFirst(); row; row = recordset.GetNextInOrder(row)) {
        VdbRecordsetReportNode *node = &m_root;
        for (size_t level = 0; level < keys.size(); ++level) {
            VdbRecordsetReportGroup::KeyBase *key = keys[level].get();
            const bool has = key && OnGetKey(int(level), recordset, row, *key);
            // A null key asks for the node without value. A null result leaves the row out, but
            // nodes already made above it stay.
            node = m_groups[qsizetype(level)]->GetNode(has ? key : nullptr, node);
            if (!node)
                break;
        }
        if (node && node != &m_root)
            node->rows.append(row);
    }
}

bool VdbRecordsetReport::before(const VdbRecordsetReportNode *a, const VdbRecordsetReportNode *b) const
{
    if (a->orderKind == VdbRecordsetReportNode::Last || b->orderKind == VdbRecordsetReportNode::Last)
        return b->orderKind == VdbRecordsetReportNode::Last && a->orderKind != VdbRecordsetReportNode::Last;
    if (a->orderKind == VdbRecordsetReportNode::ByGroup && b->orderKind == VdbRecordsetReportNode::ByGroup)
        return m_groups.value(a->level) && m_groups.at(a->level)->OnGetNodeLevelOrder(a->id, b->id) < 0;
    return a->order < b->order;
}

VdbRecordsetReportNode *VdbRecordsetReport::findOrAdd(int level, long id, VdbRecordsetReportNode *parent, int kind,
                                                      qint64 order, VdbRecordset *recordset)
{
    if (!parent)
        parent = &m_root;
    // A real value with id 0 must not share the node without value, hence the test on Last. A node
    // found again keeps the order it was first given.
    for (VdbRecordsetReportNode *c : parent->children)
        if (c->level == level && c->id == id && (c->orderKind == VdbRecordsetReportNode::Last) == (kind == VdbRecordsetReportNode::Last))
            return c;
    auto *node = new VdbRecordsetReportNode;
    node->level = level;
    node->id = id;
    // Top nodes get a null parent instead of the root, which ends the walk in GetLevelPrintable.
    node->parent = parent == &m_root ? nullptr : parent;
    node->orderKind = kind;
    node->order = order;
    node->recordset = recordset;
    // Goes back from the end while the new node sorts before its neighbour, so equal orders stay
    // in order of arrival: among 10, 20, 30 a new 20 lands at index 2.
    qsizetype at = parent->children.size();
    while (at > 0 && before(node, parent->children.at(at - 1)))
        --at;
    parent->children.insert(at, node);
    return node;
}

VdbRecordsetReportNode *VdbRecordsetReport::GetNodeLevelNull(int level, VdbRecordsetReportNode *parent,
                                                             VdbRecordset *recordset)
{
    return findOrAdd(level, 0, parent, VdbRecordsetReportNode::Last, 0, recordset);
}

VdbRecordsetReportNode *VdbRecordsetReport::GetNodeLevelLongOrder(int level, long id, VdbRecordsetReportNode *parent,
                                                                  qint64 order, VdbRecordset *recordset)
{
    return findOrAdd(level, id, parent, VdbRecordsetReportNode::ByValue, order, recordset);
}

VdbRecordsetReportNode *VdbRecordsetReport::GetNodeRecordsetInsOrder(int level, VdbRecordset *table, long id,
                                                                     VdbRecordsetReportNode *parent)
{
    auto it = m_tableOrder.find(table);
    if (it == m_tableOrder.end()) {
        // The place of every row of the table in its order, once per table.
        QHash<long, qint64> places;
        qint64 n = 0;
        for (VdbBookmark bm = table->GetFirst(); bm; bm = table->GetNextInOrder(bm))
            places.insert(table->GetId(bm), n++);
        it = m_tableOrder.insert(table, places);
    }
    // An id the table does not hold sorts behind the known ones: rows 7, 3, 9 have places 0, 1, 2,
    // and id 5 gets the size, 3.
    return findOrAdd(level, id, parent, VdbRecordsetReportNode::ByValue, it->value(id, it->size()), table);
}

VdbRecordsetReportNode *VdbRecordsetReport::GetNodeLevelIdOrder(int level, long id, VdbRecordsetReportNode *parent)
{
    return findOrAdd(level, id, parent, VdbRecordsetReportNode::ByValue, id, nullptr);
}

VdbRecordsetReportNode *VdbRecordsetReport::GetNodeLevelOrder(int level, long id, VdbRecordsetReportNode *parent,
                                                              VdbRecordset *recordset)
{
    return findOrAdd(level, id, parent, VdbRecordsetReportNode::ByGroup, 0, recordset);
}

void VdbRecordsetReport::Print(bool summary)
{
    m_bSummary = summary;
    m_heads.fill(nullptr, m_groups.size());
    for (const VdbRecordsetReportNode *n : std::as_const(m_root.children))
        printNode(n);
}

void VdbRecordsetReport::printNode(const VdbRecordsetReportNode *node)
{
    VdbRecordsetReportGroup *group = m_groups.value(node->level);
    if (!group)
        return;
    // Set before the head is printed, so that GetPrintHead already returns this node during the
    // group's calls.
    m_heads[node->level] = node;
    group->PrintHead(node, m_bSummary ? PrintSummary : PrintLine);
    group->Print(node, m_bSummary ? PrintSummary : PrintLine);
    for (const VdbRecordsetReportNode *c : node->children)
        printNode(c);
    if (!m_bSummary && m_pRecordset)
        for (VdbBookmark row : node->rows)
            OnPrintRow(*m_pRecordset, row);
    // Printed in a summary too, after all children and rows.
    group->Print(node, PrintClose);
}

bool VdbRecordsetReport::IsPrintNewPage(const VdbRecordsetReportNode *node, int type)
{
    VdbRecordsetReportGroup *group = node ? m_groups.value(node->level) : nullptr;
    if (!group || !group->IsPrintNewPage(node, type))
        return false;
    OnPagePrint();
    return true;
}

int VdbRecordsetReport::GetLevelPrintable(const VdbRecordsetReportNode *node) const
{
    // The depth in the tree: a group may nest nodes of its own level.
    int depth = 0;
    for (const VdbRecordsetReportNode *n = node ? node->parent : nullptr; n; n = n->parent)
        ++depth;
    return depth;
}

int VdbRecordsetReport::GetIndexPrintLevel(const VdbRecordsetReportNode *node) const
{
    return GetLevelPrintable(node);
}

const VdbRecordsetReportNode *VdbRecordsetReport::GetPrintHead(int level) const
{
    // Null for a level without a group, before the first Print and after Clear.
    return m_heads.value(level);
}

QString VdbRecordsetReport::GetCode(const VdbRecordsetReportNode *node) const
{
    VdbRecordsetReportGroup *group = node ? m_groups.value(node->level) : nullptr;
    return group ? group->GetCode(node) : QString();
}

void VdbRecordsetReport::OnPrintRow(VdbRecordset &, VdbBookmark) {}

void VdbRecordsetReport::OnPrintNotify(const VdbRecordsetReportNode *, int, int) {}

void VdbRecordsetReport::OnPagePrint() {}
