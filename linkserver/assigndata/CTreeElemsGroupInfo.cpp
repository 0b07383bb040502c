/*
 * Finds or creates the node an element belongs under at one grouping level. FindOrAddSorted asks
 * GetKey for the element's key, looks that key up through the tree, and walks the siblings only
 * when a new node has to be placed. The base class itself has no key and hands the parent back.
 */
#include "CTreeElemsGroupInfo.h"
#include "CTreeElemsTree.h"

CTreeElemsGroupInfo::~CTreeElemsGroupInfo() = default;

int CTreeElemsGroupInfo::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int, int parent)
{
    return IsUsable(tree, elemIndex, parent) ? parent : CTreeElemsTree::kNone;
}

bool CTreeElemsGroupInfo::GetKey(const CTreeElemsTree &, const CQrzElemInfo &, int, QString &) const
{
    return false;
}

bool CTreeElemsGroupInfo::SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &, const QString &key) const
{
    return tree.GetKey(child).compare(key, Qt::CaseSensitive) > 0;
}

bool CTreeElemsGroupInfo::IsUsable(const CTreeElemsTree *tree, int elemIndex, int parent) const
{
    return tree && tree->GetElementi() && tree->IsValid(parent) && elemIndex >= 0
        && elemIndex < tree->GetElementi()->size();
}

int CTreeElemsGroupInfo::FindOrAddSorted(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    if (!IsUsable(tree, elemIndex, parent))
        return CTreeElemsTree::kNone;
    const CQrzElemInfo &elem = tree->GetElementi()->at(elemIndex);
    QString key;
    if (!GetKey(*tree, elem, catIndex, key))
        return CTreeElemsTree::kNone;
    // Siblings of one kind are kept sorted and unique by key, so the child
    // with the element's key is the one the walk would meet.
    const int found = tree->FindChild(parent, m_kind, key);
    if (found != CTreeElemsTree::kNone)
        return found;
    // Stays kNone when the first child already sorts after the element, which makes the new node
    // the parent's first child.
    int last = CTreeElemsTree::kNone;
    for (int child = tree->GetFirstChild(parent); child != CTreeElemsTree::kNone; child = tree->GetNextSibling(child)) {
        const int kind = tree->GetKind(child);
        // Kinds rise along a sibling list: a family (4) that meets a type (5) stops here and goes
        // in before it.
        if (kind > m_kind)
            break;
        if (kind == m_kind && SortsAfter(*tree, child, elem, key))
            break;
        last = child;
    }
    CTreeElemsNodeInfo info;
    info.elemIndex = elemIndex;
    info.catIndex = catIndex;
    info.strategy = this;
    const int node = tree->InsertAfter(parent, last, info);
    // Must follow InsertAfter, because the key is filed under the parent recorded in the node.
    tree->SetKey(node, m_kind, key);
    return node;
}
