/*
 * Shows the highlighters of one archive list as coloured tree nodes and lets the user edit them.
 * SetFilterData keeps the archive and list type, which OpenTable uses to open the table and Show
 * hands to the installed editor window. OnItemSetAttrib paints a node and records in m_hidden
 * which ids got red text; SetTreeItemColor uses that set to put the red back after the base class
 * has coloured the tree. GetEditDialog and WriteEditDialog carry a row's values to and from the
 * property window.
 */
#include "VEvidenziatoriFilter.h"
#include "VEvidenziatoriFilterPropData.h"

#include "VException.h"
#include "VFilterItemHost.h"

namespace {

// The static is built on first use, so SetEditor does not depend on the initialisation order of
// source files. One editor serves all filters.
VEvidenziatoriFilter::Editor &highlighterEditor()
{
    static VEvidenziatoriFilter::Editor s_editor;
    return s_editor;
}

constexpr qint32 kRed = 255; // Windows RGB value of pure red

} // namespace

VEvidenziatoriFilter::VEvidenziatoriFilter()
    : VArchiviTableEditorFilter({MenuEvidenziatori, CmdEvidenziatori, "Evidenziatori", "Highlighters", "Evidenziatori...",
                                 "Highlighters..."})
{
    LoadImageList({QStringLiteral(":/tables/evidenziatore.svg"), QStringLiteral(":/tables/evidenziatore-nascosto.svg"),
                   QStringLiteral(":/tables/evidenziatori.svg")});
    SetImageInfo(1, 0);
    SetRecordsetColumns(QString(), QStringLiteral("Nome"), QString());
    SetDefaultNullItem();
}

VEvidenziatoriFilter::~VEvidenziatoriFilter() = default;

void VEvidenziatoriFilter::SetEditor(Editor editor)
{
    highlighterEditor() = std::move(editor);
}

void VEvidenziatoriFilter::SetFilterData(VFilterTreeData *data, VdbDatabase *database, long idArchivio,
                                         unsigned char listType, int editable)
{
    // OpenTable reads both members, so they are set before the base class receives the database.
    m_idArchivio = idArchivio;
    m_listType = listType;
    VFilterDBTree::SetFilterData(data, database, editable);
}

void VEvidenziatoriFilter::OnCreate()
{
    VArchiviTableEditorFilter::OnCreate();
    if (VFilterItemHost *view = GetView())
        view->SetItemImage(GetRootItem(), imageItem);
}

int VEvidenziatoriFilter::Show()
{
    // With no editor installed the window is skipped, but the tree is still read again and the
    // listeners told.
    if (highlighterEditor())
        highlighterEditor()(GetDatabase(), m_idArchivio, m_listType);
    Load();
    if (VSinkServer *server = SinkGetServer())
        server->SinkAdvise(qintptr(0), this);
    return 1;
}

void VEvidenziatoriFilter::OnItemSetAttrib(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    VEvidenziatoriTable *table = GetTable();
    const qint32 id = node ? GetIdItem(node) : 0;
    if (!view || !table || id == 0)
        return;
    try {
        if (!table->Move(id))
            return;
        VEvidenziatore values;
        table->GetEvidenziatore(values);
        view->SetItemBackColor(node, qint32(values.Color));
        // A hidden highlighter reads red, unless red is its own colour.
        if (!values.Visible && values.Color != kRed) {
            // Remembered for SetTreeItemColor. A hidden highlighter of colour 255 goes to the
            // other branch instead, since red text on its red background could not be read.
            m_hidden.insert(id);
            view->SetItemColor(node, kRed);
        } else {
            m_hidden.remove(id);
            view->SetItemColor(node, -1);
        }
        view->SetItemImage(node, GetImage(values.Visible ? imageShown : imageHidden));
    } catch (const VException &) {
        // If reading the row throws, the node still gets a picture, and m_hidden stays as it was
        // for this id.
        view->SetItemImage(node, GetImage(imageShown));
    }
}

VFilterDBTreePropertyData *VEvidenziatoriFilter::GetEditDialog(CommandType type, qint32 id)
{
    auto *dialog = new VEvidenziatoriFilterPropData(this, type, id);
    VEvidenziatoriTable *table = GetTable();
    // For a new highlighter, or when the row is not found, the dialog keeps the defaults of
    // m_values.
    if (type == Edit && table && table->Move(id))
        table->GetEvidenziatore(dialog->m_values);
    return dialog;
}

void VEvidenziatoriFilter::WriteEditDialog(VFilterDBTreePropertyData *dialog)
{
    auto *values = dynamic_cast<VEvidenziatoriFilterPropData *>(dialog);
    if (values && GetTable())
        GetTable()->SetEvidenziatore(values->m_values);
}

void VEvidenziatoriFilter::SetTreeItemColor()
{
    VArchiviTableEditorFilter::SetTreeItemColor();
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    // Only nodes whose text colour is -1 turn red, so a colour set by the base class wins.
    for (qint32 id : std::as_const(m_hidden))
        if (const VFilterNode node = GetRecordNode(id); node && view->GetItemColor(node) == -1)
            view->SetItemColor(node, kRed);
}
