#include "VCapitoliStandardFilter.h"

#include "VFilterDBTreePropertyData.h"
#include "VFilterItemHost.h"

VCapitoliStandardFilter::VCapitoliStandardFilter()
{
    SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("ViewText"), QStringLiteral("Text"));
    SetDefaultNullItem();
    SetClipFormat(QStringLiteral("VarnelCorpCapitoliStandard"));
    SinkSetServer(&VCapitoliStandardTable::s_Sink);
}

VCapitoliStandardFilter::~VCapitoliStandardFilter()
{
    SinkSetServer(nullptr);
}

void VCapitoliStandardFilter::OpenTable(VCapitoliStandardTable &table)
{
    table.Open(m_firstOpen ? 1 : 0);
    m_firstOpen = false;
}

bool VCapitoliStandardFilter::IsTopChapter(VFilterNode node) const
{
    VFilterItemHost *view = GetView();
    return view && node && node != GetRootItem() && node != GetNullNode() && view->GetParentItem(node) == GetRootItem();
}

int VCapitoliStandardFilter::AddItem(VFilterNode node, CommandType type, int run)
{
    if (node == GetRootItem() || (IsTopChapter(node) && (type == AddAt || type == AddAfter)))
        return 0;
    return VFilterDBTree::AddItem(node, type, run);
}

int VCapitoliStandardFilter::DeleteItem(VFilterNode node, int run)
{
    return IsTopChapter(node) ? 0 : VFilterDBTree::DeleteItem(node, run);
}

int VCapitoliStandardFilter::MoveItem(VFilterNode node, MoveType type, int run)
{
    if (IsTopChapter(node) && (type == MoveOut || type == MoveIn))
        return 0;
    // A chapter right under a top chapter stays under one.
    if (type == MoveOut && GetView() && IsTopChapter(GetView()->GetParentItem(node)))
        return 0;
    return VFilterDBTree::MoveItem(node, type, run);
}

int VCapitoliStandardFilter::PasteItem(VFilterNode node, int run)
{
    return node == GetRootItem() ? 0 : VFilterDBTree::PasteItem(node, run);
}

int VCapitoliStandardFilter::OnDragOver(VDataObject &data, VFilterNode node)
{
    return node == GetRootItem() ? 0 : VFilterDBTree::OnDragOver(data, node);
}

VFilterDBTreePropertyData *VCapitoliStandardFilter::GetEditDialog(CommandType type, qint32 id)
{
    VFilterDBTreePropertyData *dialog = VFilterDBTree::GetEditDialog(type, id);
    dialog->SetEditorProperty(QStringLiteral("VEditor::PropertyLanguage"), 1);
    return dialog;
}
