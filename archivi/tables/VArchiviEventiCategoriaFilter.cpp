#include "VArchiviEventiCategoriaFilter.h"
#include "VArchiviEventiCategoria.h"

#include "VCmdUI.h"
#include "VFilterItemHost.h"
#include "VMenuResource.h"

namespace {

VArchiviEventiCategoriaFilter::Editor &categoryEditor()
{
    static VArchiviEventiCategoriaFilter::Editor s_editor;
    return s_editor;
}

} // namespace

VArchiviEventiCategoriaFilter::VArchiviEventiCategoriaFilter()
{
    SetRecordsetColumns(QString(), QStringLiteral("Nome"), QString());
    SetDefaultNullItem();
    SetClipFormat(QStringLiteral("VarnelCorpEventiCategoria"));
    SetLabelProperty(1);
}

VArchiviEventiCategoriaFilter::~VArchiviEventiCategoriaFilter() = default;

void VArchiviEventiCategoriaFilter::SetEditor(Editor editor)
{
    categoryEditor() = std::move(editor);
}

void VArchiviEventiCategoriaFilter::OnCreate()
{
    VFilterDBTree::OnCreate();
    if (GetView())
        GetView()->SetItemCommand(GetRootItem(), MenuCategorie);
}

bool VArchiviEventiCategoriaFilter::OnItemCommandLoadMenu(VMenuResource &menu, unsigned command)
{
    if (command != MenuCategorie)
        return VFilterDBTree::OnItemCommandLoadMenu(menu, command);
    menu = VMenuResource(int(MenuCategorie),
                         {VMenuItem::MakePopup(QStringLiteral("Categorie"), QStringLiteral("Categories"),
                                               {VMenuItem::MakeCommand(int(CmdCategorie), QStringLiteral("Categorie..."),
                                                                       QStringLiteral("Categories..."))})});
    return true;
}

int VArchiviEventiCategoriaFilter::OnItemCommand(VFilterNode node, unsigned command)
{
    if (command != CmdCategorie)
        return VFilterDBTree::OnItemCommand(node, command);
    if (!IsReadOnly())
        Show();
    return 1;
}

int VArchiviEventiCategoriaFilter::OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update)
{
    if (command != CmdCategorie)
        return VFilterDBTree::OnItemCommandUpdate(node, command, update);
    if (update)
        update->Enable(!IsReadOnly());
    return 1;
}

int VArchiviEventiCategoriaFilter::WriteTextItem(const QString &text)
{
    if (text.isEmpty() || !GetTable())
        return 0;
    GetTable()->m_Nome.SetValue(text);
    return 1;
}

int VArchiviEventiCategoriaFilter::Show()
{
    VArchiviEventiCategoria owner(GetDatabase());
    if (categoryEditor())
        categoryEditor()(owner);
    Load();
    return 1;
}
