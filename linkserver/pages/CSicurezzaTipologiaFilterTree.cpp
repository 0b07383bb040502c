/*
 * Runs a phase-type filter as a combo box and a check box on one filter node. FillTipologie builds
 * the visible entries and m_aTipi side by side, so that the index of an entry finds its type. User
 * changes go into the filter data first, then OnFilterChange and the colour update follow;
 * LoadData goes the opposite way and sets the controls from the data.
 */
#include "CSicurezzaTipologiaFilterTree.h"
#include "PagesTesti_p.h"

#include "VSicurezzaFasiTable.h"

CSicurezzaTipologiaFilterTree::CSicurezzaTipologiaFilterTree() = default;

CSicurezzaTipologiaFilterTree::~CSicurezzaTipologiaFilterTree() = default;

QObject *CSicurezzaTipologiaFilterTree::CreateControl()
{
    return nullptr;
}

int CSicurezzaTipologiaFilterTree::IsApplied()
{
    return GetView() && GetFilterData()->IsApplied() ? 1 : 0;
}

void CSicurezzaTipologiaFilterTree::GetTooltip(QString &buffer)
{
    const CSicurezzaTipologiaFilterTreeData *data = GetFilterData();
    if (!data->IsApplied())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += PagesTesti::Testo(data->m_nTipo == -1 ? PagesTesti::NonAssegnato : PagesTesti::TipologiaFase);
}

void CSicurezzaTipologiaFilterTree::OnCreate()
{
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    m_aTipi = {-1};
    view->SetItemEditType(GetRootItem(), VFilterItemHost::EditComboList);
    view->SetComboBoxStrings(GetRootItem(), s_lpszEmpty());
    view->SetComboBoxSelect(GetRootItem(), -1);
}

void CSicurezzaTipologiaFilterTree::FillTipologie()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    QStringList entries{s_lpszEmpty()};
    m_aTipi = {-1};
    // Any other list kind, including the initial 0, leaves only the empty entry.
    if (m_nListKind == ListTuttiOrdinati) {
        for (int order = 0; order < VSicurezzaFasiTable::GetTypeCount(); ++order) {
            const int type = VSicurezzaFasiTable::s_nFasiTypeFromOrder[order];
            entries << VSicurezzaFasiTable::GetName(type);
            m_aTipi << type;
        }
    }
    view->SetComboBoxStrings(GetRootItem(), entries.join(QLatin1Char('\r')));
    const CSicurezzaTipologiaFilterTreeData *data = GetFilterData();
    const int chosen = data->m_bApplied ? int(m_aTipi.indexOf(data->m_nTipo)) : 0;
    // An applied type missing from the list gives index -1 and falls back to entry 0, the one an
    // unapplied filter shows.
    view->SetComboBoxSelect(GetRootItem(), chosen < 0 ? 0 : chosen);
}

void CSicurezzaTipologiaFilterTree::LoadData()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    view->SetCheck(GetRootItem(), GetFilterData()->m_bApplied ? 1 : 0);
    FillTipologie();
    SetTreeItemColor();
}

int CSicurezzaTipologiaFilterTree::OnEditChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 0;
    CSicurezzaTipologiaFilterTreeData *data = GetFilterData();
    const int entry = view->GetComboBoxSelected(node);
    // Entry 0 and an index outside the list switch the filter off. With m_aTipi holding -1, 5, 7,
    // entry 2 applies type 7, while entry 0 stores -1.
    data->m_bApplied = entry > 0 && entry < m_aTipi.size() ? 1 : 0;
    data->m_nTipo = data->m_bApplied ? m_aTipi.at(entry) : -1;
    view->SetCheck(node, data->m_bApplied);
    OnFilterChange();
    SetTreeItemColor();
    return 1;
}

int CSicurezzaTipologiaFilterTree::OnButtonChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 0;
    // Only the flag changes: m_nTipo keeps the chosen type, so checking the box again applies the
    // same one.
    GetFilterData()->m_bApplied = view->GetCheck(node) ? 1 : 0;
    OnFilterChange();
    SetTreeItemColor();
    return 1;
}

QString CSicurezzaTipologiaFilterTree::ItemExtraText(VFilterNode)
{
    return {};
}

VFilterItemData *CSicurezzaTipologiaFilterTree::NewFilterData()
{
    return new CSicurezzaTipologiaFilterTreeData;
}
