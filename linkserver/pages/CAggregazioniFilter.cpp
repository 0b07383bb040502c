/*
 * Keeps a combo box on the root node and the tick of the null entry in step with the union or
 * intersection mode of the criteria. OnCreate and Load copy the mode into the combo box,
 * OnEditChanged copies the choice back and reports the change, and OnButtonChanged guards the null
 * entry while intersection is on.
 */
#include "CAggregazioniFilter.h"
#include "PagesTesti_p.h"

#include "VArchivi.h"

CAggregazioniFilter::CAggregazioniFilter()
{
    SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Aggregazione"), QString());
    // The null entry (id 0) stands for the articles without aggregation.
    SetDefaultNullItem();
}

CAggregazioniFilter::~CAggregazioniFilter() = default;

void CAggregazioniFilter::OnCreate()
{
    VFilterDBTree::OnCreate();
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    view->SetItemEditType(GetRootItem(), VFilterItemHost::EditComboList);
    view->SetComboBoxStrings(GetRootItem(), PagesTesti::Testo(PagesTesti::UnioneIntersezione));
    // The mode doubles as the combo position, so the strings must stay in the order union (0),
    // intersection (1).
    view->SetComboBoxSelect(GetRootItem(), GetFilterData()->GetMode());
}

void CAggregazioniFilter::Load()
{
    VFilterDBTree::Load();
    if (VFilterItemHost *view = GetView(); view && GetRootItem())
        view->SetComboBoxSelect(GetRootItem(), GetFilterData()->GetMode());
}

int CAggregazioniFilter::OnEditChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view || node != GetRootItem())
        return VFilterDBTree::OnEditChanged(node);
    CAggregazioniFilterData *data = GetFilterData();
    data->SetMode(view->GetComboBoxSelected(node) == CAggregazioniFilterData::Intersezione
                      ? CAggregazioniFilterData::Intersezione
                      : CAggregazioniFilterData::Unione);
    // An article without aggregation is in no intersection.
    const VFilterNode nulla = GetNullNode();
    // The tick and id 0 go together, before OnFilterChange, so that the filter is reported with
    // criteria that match the tree.
    if (data->GetMode() == CAggregazioniFilterData::Intersezione && nulla && view->GetCheck(nulla)) {
        view->SetCheck(nulla, 0);
        data->Remove(0);
        SetTreeItemColor();
    }
    OnFilterChange();
    return 1;
}

int CAggregazioniFilter::OnButtonChanged(VFilterNode node)
{
    // Returning here keeps the null entry from being ticked again after the switch to intersection
    // cleared it.
    if (node && node == GetNullNode() && GetFilterData()->GetMode() == CAggregazioniFilterData::Intersezione)
        return 0;
    return VFilterDBTree::OnButtonChanged(node);
}

int CAggregazioniFilter::IsReadOnly()
{
    return VFilterDBTree::IsReadOnly() || (m_pArchivio && m_pArchivio->IsReadOnly()) ? 1 : 0;
}

int CAggregazioniFilter::OpenRecordset()
{
    // Only tells whether a recordset has been handed in.
    return GetRecordset() ? 1 : 0;
}

int CAggregazioniFilter::IsApplied()
{
    return GetView() && GetFilterData()->IsApplied() ? 1 : 0;
}

QString CAggregazioniFilter::ItemExtraText(VFilterNode)
{
    return {};
}

VFilterItemData *CAggregazioniFilter::NewFilterData()
{
    // GetFilterData casts to this type without a check, so the object made here must stay a
    // CAggregazioniFilterData.
    return new CAggregazioniFilterData;
}
