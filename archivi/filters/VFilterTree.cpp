#include "VFilterTree.h"

VFilterTree::VFilterTree() = default;
VFilterTree::~VFilterTree() = default;

VFilterItemData *VFilterTree::NewFilterData()
{
    return new VFilterTreeData;
}

int VFilterTree::OnCheckSelect(VFilterNode, qint32)
{
    return 1;
}

VFilterNode VFilterTree::FindEditText(const QString &text)
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return 0;
    VTextSearch search;
    search.SetText(text);
    // Pre-order walk with a stack of pending nodes instead of recursion.
    QList<VFilterNode> pending;
    for (VFilterNode c = view->GetChildItem(GetRootItem()); c; c = view->GetNextSiblingItem(c))
        pending.prepend(c);
    while (!pending.isEmpty()) {
        const VFilterNode node = pending.takeLast();
        if (search.Find(view->GetItemText(node)))
            return node;
        QList<VFilterNode> children;
        for (VFilterNode c = view->GetChildItem(node); c; c = view->GetNextSiblingItem(c))
            children.prepend(c);
        pending += children;
    }
    return 0;
}
