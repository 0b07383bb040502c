/*
 * Common behaviour of filters whose top node is a combo with a check box. Criteria arrive as plain
 * values, a reference to the applied flag or a commit callback, so nothing here depends on their
 * type. Edits and clicks first update the criteria, then tell the owner, then recolour the tree.
 */
#include "VFilterNodes_p.h"
#include "VClipboard.h"
#include "VDataSource.h"
#include "VPrompt.h"

void VFilterMessage(const QString &text)
{
    VPrompt::Current().MessageBox(text, VPrompt::MB_OK, -1);
}

void VFilterSingleCreate(VFilterItem &item)
{
    VFilterItemHost *view = item.GetView();
    if (!view)
        return;
    // The combo and its no-value entry must exist before LoadData, which selects entry 0 or sets
    // the text.
    view->SetItemEditType(item.GetRootItem(), VFilterItemHost::EditCombo);
    view->SetComboBoxStrings(item.GetRootItem(), VFilterItem::s_lpszNull());
    item.LoadData();
}

void VFilterSingleLoad(VFilterItem &item, int applied, int noValue, const QString &valueText)
{
    VFilterItemHost *view = item.GetView();
    const VFilterNode top = item.GetRootItem();
    if (!view || !top)
        return;
    view->SetCheck(top, applied ? 1 : 0);
    if (noValue)
        view->SetComboBoxSelect(top, 0);
    else
        view->SetComboBoxText(top, valueText);
    item.SetTreeItemColor();
}

int VFilterSingleEdit(VFilterItem &item, VFilterNode node, const std::function<bool(int, const QString &)> &commit,
                      const QString &message)
{
    VFilterItemHost *view = item.GetView();
    if (!view || !node)
        return 1;
    const int entry = view->GetComboBoxSelected(node);
    // Any selection other than entry 0 is passed on as 1, and then the text counts.
    if (!commit(entry == 0 ? 0 : 1, view->GetComboBoxText(node))) {
        VFilterMessage(message);
        return 0;
    }
    // A confirmed value applies the filter, so the box is ticked without a click.
    view->SetCheck(item.GetRootItem(), 1);
    item.OnFilterChange();
    item.SetTreeItemColor();
    return 1;
}

int VFilterSingleButton(VFilterItem &item, VFilterNode node, int &applied)
{
    VFilterItemHost *view = item.GetView();
    // Other nodes leave the flag alone, but the owner is still told.
    if (view && node == item.GetRootItem())
        applied = view->GetCheck(node);
    item.OnFilterChange();
    item.SetTreeItemColor();
    return 1;
}

void VFilterDragRecord(unsigned format, const std::function<void(VDataSource &)> &serialize)
{
    VDataSource source(0);
    serialize(source);
    if (source.CloseData(format))
        source.DoDragDrop(VClipboard::DROPEFFECT_COPY);
}
