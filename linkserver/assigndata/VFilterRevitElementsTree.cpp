/*
 * Works out a section's state from its leaves' check boxes at each call, while one flag, cleared
 * by Disable, governs both colouring and checking.
 */
#include "VFilterRevitElementsTree.h"

int VFilterRevitElementsTree::IsApplied()
{
    return GetView() && GetRootItem() && AnyLeafChecked(GetRootItem()) ? 1 : 0;
}

void VFilterRevitElementsTree::SetTreeItemColor()
{
    VFilterTree::SetTreeItemColor();
    // The grey goes on after the base's colouring, which could otherwise cover it.
    if (!m_bEnabled && GetView())
        GetView()->SetItemColor(GetRootItem(), kDisabledColor);
}

int VFilterRevitElementsTree::OnCheckSelect(VFilterNode node, qint32 id)
{
    return m_bEnabled ? VFilterTree::OnCheckSelect(node, id) : 0;
}

void VFilterRevitElementsTree::Disable()
{
    if (GetView())
        GetView()->SetItemColor(GetRootItem(), kDisabledColor);
    // Cleared even without a view, so that a later SetTreeItemColor still greys the title.
    m_bEnabled = false;
}

bool VFilterRevitElementsTree::AnyLeafChecked(VFilterNode node) const
{
    VFilterItemHost *view = GetView();
    if (!view || !node)
        return false;
    // Without recursion: a parameter may have many values.
    QList<VFilterNode> stack{node};
    while (!stack.isEmpty()) {
        const VFilterNode n = stack.takeLast();
        const VFilterNode first = view->GetChildItem(n);
        if (!first) {
            // Only leaves count: a checked parent above two unchecked leaves still gives false.
            if (view->GetCheck(n))
                return true;
            continue;
        }
        for (VFilterNode c = first; c; c = view->GetNextSiblingItem(c))
            stack.append(c);
    }
    return false;
}
