/*
 * Connects the text criteria with their pane nodes. Edits and ticks go from the view into the
 * criteria and then out through OnFilterChange, while LoadData takes the opposite way and
 * refreshes the view from the criteria. OnCreate has to choose the edit node before LoadData can
 * fill it.
 */
#include "VFilterText.h"
#include "VFilterControlFactory.h"
#include "VFilterStrings_p.h"

VFilterText::VFilterText() = default;
VFilterText::~VFilterText() = default;

VFilterItemData *VFilterText::NewFilterData()
{
    return new VFilterTextData;
}

// Touches the criteria only: the nodes are not refreshed and OnFilterChange is not called here.
void VFilterText::CommitText(const QString &text)
{
    VFilterTextData *data = GetFilterData();
    data->SetText(text);
    data->SetApplied(1);
}

void VFilterText::GetTooltip(QString &buffer)
{
    const VFilterTextData *data = GetFilterData();
    if (!data->IsApplied() || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    if (data->GetText().isEmpty()) {
        buffer += s_lpszNull();
        return;
    }
    buffer += u'"' + data->GetText() + u'"';
    if (data->GetCase())
        buffer += VFilterString(15418);
}

QObject *VFilterText::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::Text);
}

void VFilterText::OnCreate()
{
    VFilterItemHost *view = GetView();
    // Cleared before the view test, so no node of an earlier pane survives; a zero m_hCase also
    // tells LoadData that there is no case box.
    m_hEdit = 0;
    m_hCase = 0;
    if (!view)
        return;
    VFilterTextData *data = GetFilterData();
    if (m_bUseCase) {
        m_hEdit = view->InsertItemEdit(VFilterString(15416), GetRootItem(), data->GetText(), 0, -1);
        m_hCase = view->InsertItemCheckBox(VFilterString(15417), GetRootItem(), data->GetCase(), 0, -1);
    } else {
        m_hEdit = GetRootItem();
        view->SetItemEditType(m_hEdit, VFilterItemHost::EditField);
    }
    LoadData();
}

int VFilterText::OnEditChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (view && node && node == m_hEdit) {
        VFilterTextData *data = GetFilterData();
        data->SetText(view->GetEditText(node));
        // Committing a text applies the filter even when the text is empty; the tooltip then shows
        // the no-value text.
        data->SetApplied(1);
        view->SetCheck(GetRootItem(), 1);
    }
    OnFilterChange();
    SetTreeItemColor();
    return 1;
}

int VFilterText::OnButtonChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 1;
    VFilterTextData *data = GetFilterData();
    if (node == GetRootItem()) {
        data->SetApplied(view->GetCheck(node));
    } else if (node && node == m_hCase) {
        data->SetCase(view->GetCheck(node));
        // While the filter is off, a new case choice affects no rows, so it is stored without
        // announcing a change.
        if (!data->IsApplied())
            return 1;
    }
    OnFilterChange();
    SetTreeItemColor();
    return 1;
}

void VFilterText::LoadData()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    VFilterTextData *data = GetFilterData();
    view->SetCheck(GetRootItem(), data->IsApplied());
    view->SetEditText(m_hEdit, data->GetText());
    if (m_hCase)
        view->SetCheck(m_hCase, data->GetCase());
    SetTreeItemColor();
}
