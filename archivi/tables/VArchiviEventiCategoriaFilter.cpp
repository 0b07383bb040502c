/*
 * Sets up the category filter and connects it to a window supplied from outside. SetEditor stores
 * one function that all these filters share; Show calls it and then reloads.
 */
#include "VArchiviEventiCategoriaFilter.h"
#include "VArchiviEventiCategoria.h"


namespace {

VArchiviEventiCategoriaFilter::Editor &categoryEditor()
{
    // Built on first use, so SetEditor works even from another unit's static initializer.
    static VArchiviEventiCategoriaFilter::Editor s_editor;
    return s_editor;
}

} // namespace

VArchiviEventiCategoriaFilter::VArchiviEventiCategoriaFilter()
    : VArchiviTableEditorFilter({MenuCategorie, CmdCategorie, "Categorie", "Categories", "Categorie...", "Categories..."})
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

int VArchiviEventiCategoriaFilter::WriteTextItem(const QString &text)
{
    if (text.isEmpty() || !GetTable())
        return 0;
    GetTable()->m_Nome.SetValue(text);
    return 1;
}

int VArchiviEventiCategoriaFilter::Show()
{
    // Lives only for this call, so the editor must not keep the reference after it returns.
    VArchiviEventiCategoria owner(GetDatabase());
    if (categoryEditor())
        categoryEditor()(owner);
    Load();
    return 1;
}
