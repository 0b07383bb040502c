/*
 * Builds and serves the grouping of the elements as nodes in one vector, linked by number. AddElem
 * passes an element down the strategies, which find or insert nodes through FindChild, InsertAfter
 * and SetKey. Finish then lays the children out by position and drops the key table, so later
 * changes need a fresh build from RemoveAll. Captions and marks are read from the element array
 * and type map on request, so both must stay alive while nodes are in use.
 */
#include "CTreeElemsTree.h"
#include "AssignDataTesti_p.h"
#include "CTreeElemsGroupInfo.h"
#include "CTreeElemsGroupInfoFase.h"
#include "CTreeElemsGroupInfoLivello.h"

#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"

#include <utility>

CTreeElemsTree::CTreeElemsTree(const QList<CQrzElemInfo> *elementi, const CAssignDataContent::TypeMap *tipi)
    : m_pElementi(elementi)
    , m_pTipi(tipi)
{
    RemoveAll();
}

CTreeElemsTree::~CTreeElemsTree() = default;

// Nodes hold positions in the array, not records: after a change of array, existing nodes refer to
// whatever stands at those positions until the tree is rebuilt.
void CTreeElemsTree::SetArrays(const QList<CQrzElemInfo> *elementi, const CAssignDataContent::TypeMap *tipi)
{
    m_pElementi = elementi;
    m_pTipi = tipi;
}

void CTreeElemsTree::RemoveAll()
{
    m_nodes.clear();
    m_children.clear();
    m_byKey.clear();
    Forget();
    // The vector is empty here, so this item becomes node 0, the root that AddElem starts from.
    m_nodes.emplace_back();
}

// Each level's answer is the parent for the next, and after a kNone the remaining levels are
// skipped, though groups already made stay. With strategies of kinds 1, 3 and 6, an element of two
// categories takes the path phase, category 0, category 1, element.
int CTreeElemsTree::AddElem(int elemIndex)
{
    int node = kRoot;
    const CQrzElemInfo *elem = m_pElementi && elemIndex >= 0 && elemIndex < m_pElementi->size()
                                   ? &m_pElementi->at(elemIndex)
                                   : nullptr;
    for (CTreeElemsGroupInfo *strategy : std::as_const(m_strategies)) {
        if (!strategy)
            continue;
        if (strategy->GetKind() == 3) {
            // One level per category of the element; none without categories.
            const int count = elem ? int(elem->revitCats.size()) : 0;
            for (int cat = 0; cat < count && node != kNone; ++cat)
                node = strategy->FindOrAddChild(this, elemIndex, cat, node);
        } else if (node != kNone) {
            node = strategy->FindOrAddChild(this, elemIndex, 0, node);
        }
    }
    // Counts null entries too, and does not tell whether the element was placed.
    return int(m_strategies.size());
}

// Neither number is checked: parent must be a valid node, and after must be kNone or one of its
// children.
CTreeElemsTree::Node CTreeElemsTree::InsertAfter(Node parent, Node after, const CTreeElemsNodeInfo &info)
{
    const Node node = Node(m_nodes.size());
    m_nodes.emplace_back();
    // References are taken only after emplace_back, which may move the whole vector and leave
    // earlier ones dangling.
    Item &item = m_nodes.back();
    item.info = info;
    item.parent = parent;
    Item &p = m_nodes[size_t(parent)];
    if (after == kNone) {
        item.next = p.first;
        if (p.first != kNone)
            m_nodes[size_t(p.first)].prev = node;
        p.first = node;
        if (p.last == kNone)
            p.last = node;
    } else {
        Item &a = m_nodes[size_t(after)];
        item.prev = after;
        item.next = a.next;
        if (a.next != kNone)
            m_nodes[size_t(a.next)].prev = node;
        else
            p.last = node;
        a.next = node;
    }
    return node;
}

// The node must already be linked, since its parent is part of the table's key.
void CTreeElemsTree::SetKey(Node node, int kind, const QString &key)
{
    Item &item = m_nodes[size_t(node)];
    item.key = key;
    m_byKey.insert(ChildKey{item.parent, kind, key}, node);
    Remember(item.parent, kind, key, node);
}

CTreeElemsTree::Node CTreeElemsTree::FindChild(Node parent, int kind, const QString &key)
{
    // A key names one child of a kind under a parent, for as long as the
    // keys are kept: the one remembered is the one the table holds.
    if (kind >= 0 && kind < kRememberedKinds) {
        const Found &found = m_found[kind];
        if (found.node != kNone && found.parent == parent && found.key == key)
            return found.node;
    }
    const Node node = m_byKey.value(ChildKey{parent, kind, key}, kNone);
    // A miss is not remembered; the caller then inserts a node, and SetKey remembers that one.
    if (node != kNone)
        Remember(parent, kind, key, node);
    return node;
}

void CTreeElemsTree::Remember(Node parent, int kind, const QString &key, Node node)
{
    if (kind < 0 || kind >= kRememberedKinds)
        return;
    Found &found = m_found[kind];
    found.parent = parent;
    found.node = node;
    found.key = key;
}

// Has to go with every clearing of the table: a stale entry could answer with a number that a
// rebuild gave to another node.
void CTreeElemsTree::Forget()
{
    for (Found &found : m_found)
        found = Found();
}

void CTreeElemsTree::Finish()
{
    m_children.clear();
    m_children.reserve(m_nodes.size());
    for (Item &item : m_nodes) {
        // Each node's children form one run in m_children. If the root has 3 children and node 1
        // has 2, the root's run starts at 0, node 1's at 3 and node 2's at 5.
        item.childStart = int(m_children.size());
        item.childCount = 0;
        for (Node c = item.first; c != kNone; c = m_nodes[size_t(c)].next) {
            // The count so far is also the child's row, so the first child gets row 0.
            m_nodes[size_t(c)].row = item.childCount++;
            m_children.push_back(c);
        }
    }
    // The keys serve only the build.
    m_byKey.clear();
    m_byKey.squeeze();
    Forget();
}

void CTreeElemsTree::Swap(CTreeElemsTree &other) noexcept
{
    std::swap(m_pElementi, other.m_pElementi);
    std::swap(m_pTipi, other.m_pTipi);
    // Nodes point at their strategies, so the strategies must live as long as the tree that now
    // holds those nodes.
    m_strategies.swap(other.m_strategies);
    m_nodes.swap(other.m_nodes);
    m_children.swap(other.m_children);
    m_byKey.swap(other.m_byKey);
    std::swap(m_found, other.m_found);
}

int CTreeElemsTree::GetChildCount(Node node) const
{
    // Stays 0 until Finish has run, even for nodes that have children linked.
    return IsValid(node) ? m_nodes[size_t(node)].childCount : 0;
}

CTreeElemsTree::Node CTreeElemsTree::GetChild(Node node, int row) const
{
    if (!IsValid(node))
        return kNone;
    const Item &item = m_nodes[size_t(node)];
    return row >= 0 && row < item.childCount ? m_children[size_t(item.childStart + row)] : kNone;
}

int CTreeElemsTree::GetKind(Node node) const
{
    if (!IsValid(node))
        return 0;
    const CTreeElemsGroupInfo *strategy = m_nodes[size_t(node)].info.strategy;
    return strategy ? strategy->GetKind() : 0;
}

const CQrzElemInfo *CTreeElemsTree::GetElem(Node node) const
{
    if (!IsValid(node) || !m_pElementi)
        return nullptr;
    const int index = m_nodes[size_t(node)].info.elemIndex;
    return index >= 0 && index < m_pElementi->size() ? &m_pElementi->at(index) : nullptr;
}

const CQrzElemInfo *CTreeElemsTree::GetTipo(const CQrzElemInfo &elem) const
{
    if (!m_pTipi || elem.typeKey.isEmpty())
        return nullptr;
    const auto it = m_pTipi->constFind(elem.typeKey);
    return it == m_pTipi->cend() ? nullptr : &it.value();
}

QString CTreeElemsTree::ElemCaption(const CQrzElemInfo &elem)
{
    // The two-argument arg fills both places in one pass, so a name that contains %1 stays as
    // written.
    return elem.name.isEmpty() ? AssignDataTesti::Testo(AssignDataTesti::CaptionId).arg(elem.elemNumber)
                               : AssignDataTesti::Testo(AssignDataTesti::CaptionIdNome).arg(elem.elemNumber, elem.name);
}

void CTreeElemsTree::GetNodeInfo(Node node, int &kind, QString &caption, int &hasArt, int &hasCap, int &hasSic,
                                 int &hasMan) const
{
    // Reset before any return, so a caller's old values never survive.
    kind = 0;
    caption.clear();
    hasArt = hasCap = hasSic = hasMan = 0;
    if (!IsValid(node) || node == kRoot)
        return;
    const CTreeElemsNodeInfo &info = m_nodes[size_t(node)].info;
    kind = GetKind(node);
    const CQrzElemInfo *elem = GetElem(node);
    if (!elem)
        return;
    auto marks = [&](const CQrzElemInfo &record) {
        hasArt = !record.artInfos.isEmpty();
        hasCap = !record.capInfos.isEmpty();
        hasSic = !record.sicInfos.isEmpty();
        hasMan = !record.manInfos.isEmpty();
    };
    switch (kind) {
    case 1:
        // The kind is just a number given to the constructor, so the cast confirms that the
        // strategy has a phase list; otherwise the caption stays empty.
        if (const auto *fase = dynamic_cast<const CTreeElemsGroupInfoFase *>(info.strategy); fase && fase->GetList())
            caption = fase->GetList()->GetFaseName(*elem, true);
        break;
    case 2:
        if (const auto *livello = dynamic_cast<const CTreeElemsGroupInfoLivello *>(info.strategy);
            livello && livello->GetList())
            caption = livello->GetList()->GetLivelloName(*elem);
        break;
    case 3:
        if (info.catIndex >= 0 && info.catIndex < elem->revitCats.size())
            caption = elem->revitCats.at(info.catIndex).name;
        break;
    case 4:
        caption = elem->family;
        break;
    case 5:
        if (const CQrzElemInfo *tipo = GetTipo(*elem)) {
            caption = tipo->name;
            // A type node shows the marks of the type record, not those of the element that stands
            // for the group.
            marks(*tipo);
        }
        break;
    case 6:
        caption = ElemCaption(*elem);
        marks(*elem);
        break;
    default:
        break;
    }
}

QString CTreeElemsTree::GetNodeText(Node node) const
{
    int kind = 0;
    QString caption;
    int a = 0;
    int c = 0;
    int s = 0;
    int m = 0;
    GetNodeInfo(node, kind, caption, a, c, s, m);
    if (kind == 6 || !IsValid(node) || node == kRoot)
        return caption;
    // Only group nodes get here: a caption Walls with 12 element nodes below it reads Walls (12).
    return QStringLiteral("%1 (%2)").arg(caption, QString::number(m_nodes[size_t(node)].info.elemCount));
}
