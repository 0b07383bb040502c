/*
 * Narrows the generic tree filter to the rules of the standard chapters and adds a file menu on
 * the root item. The editing overrides first turn down what would disturb the top chapters, then
 * pass the rest to the base. The menu's commands go through one shared dialog function, and a
 * successful import reloads the tree.
 */
#include "VCapitoliStandardFilter.h"

#include "VFilterDBTreePropertyData.h"
#include "VFilterItemHost.h"
#include "VCmdUI.h"
#include "VMenuResource.h"

namespace {
VCapitoliStandardFilter::FileDialog &capFileDialog()
{
    static VCapitoliStandardFilter::FileDialog dialog;
    return dialog;
}
} // namespace

void VCapitoliStandardFilter::SetFileDialog(FileDialog dialog)
{
    capFileDialog() = std::move(dialog);
}

VCapitoliStandardFilter::VCapitoliStandardFilter()
{
    SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("ViewText"), QStringLiteral("Text"));
    SetDefaultNullItem();
    SetClipFormat(QStringLiteral("VarnelCorpCapitoliStandard"));
    SinkSetServer(&VCapitoliStandardTable::s_Sink);
}

VCapitoliStandardFilter::~VCapitoliStandardFilter()
{
    // Lets go of the static sink, which outlives this filter, before the base classes are
    // destroyed.
    SinkSetServer(nullptr);
}

void VCapitoliStandardFilter::OpenTable(VCapitoliStandardTable &table)
{
    // The flag drops only after Open returns, so an opening that throws is tried again as a first
    // one.
    table.Open(m_firstOpen ? 1 : 0);
    m_firstOpen = false;
}

bool VCapitoliStandardFilter::IsTopChapter(VFilterNode node) const
{
    VFilterItemHost *view = GetView();
    // The null node is ruled out by itself, so that it does not pass for a chapter when it hangs
    // from the root. Without a view no node is a top chapter, and the rules built on this test do
    // not apply.
    return view && node && node != GetRootItem() && node != GetNullNode() && view->GetParentItem(node) == GetRootItem();
}

int VCapitoliStandardFilter::AddItem(VFilterNode node, CommandType type, int run)
{
    // The refusal does not look at run, so it holds for any value of it. Other ways of adding at a
    // top chapter go to the base, which is how chapters get below one.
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
    // Only changes of level are refused; a top chapter's other moves go to the base.
    if (IsTopChapter(node) && (type == MoveOut || type == MoveIn))
        return 0;
    // A chapter right under a top chapter stays under one.
    if (type == MoveOut && GetView() && IsTopChapter(GetView()->GetParentItem(node)))
        return 0;
    return VFilterDBTree::MoveItem(node, type, run);
}

int VCapitoliStandardFilter::PasteItem(VFilterNode node, int run)
{
    // Pasting on the root would make a new top chapter; OnDragOver refuses the root for the same
    // reason.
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

void VCapitoliStandardFilter::OnCreate()
{
    VArchiviTableDBFilter::OnCreate();
    // Hangs the file menu on the root item; OnItemCommandLoadMenu later recognizes it by this id.
    if (VFilterItemHost *view = GetView())
        view->SetItemCommand(GetRootItem(), CmdFileMenu);
}

bool VCapitoliStandardFilter::OnItemCommandLoadMenu(VMenuResource &menu, unsigned command)
{
    if (command != CmdFileMenu)
        return VArchiviTableDBFilter::OnItemCommandLoadMenu(menu, command);
    menu = VMenuResource(
        CmdFileMenu,
        {VMenuItem::MakePopup(QStringLiteral("Capitoli standard"), QStringLiteral("Standard chapters"),
                              {VMenuItem::MakeCommand(CmdEsporta, QStringLiteral("Esporta..."), QStringLiteral("Export...")),
                               VMenuItem::MakeCommand(CmdImporta, QStringLiteral("Importa..."),
                                                      QStringLiteral("Import..."))})});
    return true;
}

int VCapitoliStandardFilter::OnItemCommand(VFilterNode node, unsigned command)
{
    if (command == CmdEsporta || command == CmdImporta) {
        const int open = command == CmdImporta ? 1 : 0;
        // An import needs a writable filter, an export does not. The answer is 1 even when nothing
        // is done, because the command belongs to this class.
        if (!GetDatabase() || !capFileDialog() || (open && IsReadOnly()))
            return 1;
        // The item shows the chapters a good import brought.
        if (capFileDialog()(GetDatabase(), open) && open)
            Load();
        return 1;
    }
    return VArchiviTableDBFilter::OnItemCommand(node, command);
}

int VCapitoliStandardFilter::OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update)
{
    if (command != CmdEsporta && command != CmdImporta)
        return VArchiviTableDBFilter::OnItemCommandUpdate(node, command, update);
    // Same conditions as in OnItemCommand; change both together, or the menu offers a command that
    // does nothing. With a null update the answer just tells that the command is known.
    if (update)
        update->Enable(GetDatabase() && capFileDialog() && (command == CmdEsporta || !IsReadOnly()));
    return 1;
}
