/*
 * Fills a filter tree with the numbered classification in one pass and lets a drag start only from
 * a work or from the no-work node. Each node carries its classification number as item data: the
 * same number is looked up in the criteria for the tick and read back by the drag test.
 */
#include "VCategorieDM14313Filter.h"
#include "VCategorieDM14313.h"

#include "VArchiviResource.h"
#include "VFilterItemHost.h"

VCategorieDM14313Filter::VCategorieDM14313Filter() = default;
VCategorieDM14313Filter::~VCategorieDM14313Filter() = default;

void VCategorieDM14313Filter::OnCreate()
{
    VFilterTree::OnCreate();
    Load();
}

void VCategorieDM14313Filter::OnBeginDrag(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    // The no-work node carries number 0, which is no work, so it is recognised by its handle.
    if (node == m_hNullItem || VCategorieDM14313::IsIdOpera(view->GetItemData(node)))
        VFilterTree::OnBeginDrag(node);
}

void VCategorieDM14313Filter::Load()
{
    DeleteAllItems();
    m_hNullItem = 0;
    if (!GetView())
        return;
    VFilterTreeData *data = GetFilterData();
    data->BeginCheck();
    const VFilterNode top = GetRootItem();
    m_hNullItem = InsertItem(VArchiviLoadString(15408), top, data->IsCheck(0) ? 1 : 0, 0, GetImageLeaf(0));
    SetItemExtraText(m_hNullItem);
    // The last node of each level: a node goes under the last one a level up.
    VFilterNode last[2] = {0, 0};
    // Works because the numbering puts a parent before its children: a work hangs under last[1],
    // the destination added most recently.
    for (int id = 1; id < VCategorieDM14313::NodiCount; ++id) {
        const int level = VCategorieDM14313::GetLevelId(id);
        const VFilterNode parent = level == 0 ? top : last[level - 1];
        const int image = level < 2 ? GetImageCollapsed(id) : GetImageLeaf(id);
        const VFilterNode node = InsertItem(VCategorieDM14313::GetCodeTextId(id), parent, data->IsCheck(id) ? 1 : 0, id, image);
        if (level < 2)
            last[level] = node;
        SetItemExtraText(node);
    }
    data->EndCheck();
    SetTreeItemColor();
}
