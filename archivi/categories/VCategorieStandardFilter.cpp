/*
 * Shows the categories of one subdivision as a filter tree, for an archive or for a whole
 * database. SetFilterData records the archive, the subdivision and whether editing is allowed;
 * OpenRecordset then makes the table when it is needed, and OnLoadSelected narrows it to the
 * archive's categories. Notices from the category and pertinence servers either reload the tree or
 * touch a single item.
 */
#include "VCategorieStandardFilter.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"

#include "VArchivi.h"

#include "VFilterDBTreePropertyData.h"
#include "VFilterTreeData.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VExist.h"
#include "VRegisteredNames.h"

VCategorieStandardFilter::VCategorieStandardFilter()
{
    SetImageInfo(3, 0);
    SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("ViewText"), QStringLiteral("Text"));
    SetDefaultNullItem();
    SetClipFormat(VRegisterClipboardFormat(QStringLiteral("VarnelCorpCategorieStandard")));
    // The category server becomes the item's own server, while the pertinence server is joined as
    // a further one, which the destructor leaves again.
    SinkSetServer(&VCategorieStandardTable::s_Sink);
    VCategorieStandardTable::s_SinkPertinenza.SinkAddClient(this);
}

VCategorieStandardFilter::~VCategorieStandardFilter()
{
    VCategorieStandardTable::s_SinkPertinenza.SinkRemoveClient(this);
    // Called here because a base destructor can no longer reach this class's override.
    CloseRecordset();
}

void VCategorieStandardFilter::SetFilterData(VFilterTreeData *data, VArchivi *archive, unsigned char n)
{
    // Set before the base call, since OpenRecordset and OnLoadSelected work from these two values.
    m_idArchivio = archive ? archive->GetId() : 0;
    m_nSuddivisione = n;
    // The last argument is 1 only for an archive that is not read-only for this component; a null
    // archive gives a null database and 0.
    VFilterDBTree::SetFilterData(data, archive ? archive->GetDatabase() : nullptr,
                                 archive && !archive->IsReadOnly(VCategorieStandardView::s_nComponent) ? 1 : 0);
}

void VCategorieStandardFilter::SetFilterData(VFilterTreeData *data, VdbDatabase *database, unsigned char n)
{
    m_idArchivio = 0;
    m_nSuddivisione = n;
    VFilterDBTree::SetFilterData(data, database, 0);
}

int VCategorieStandardFilter::OpenRecordset()
{
    if (GetDatabase() && !m_pTable) {
        try {
            // The table becomes a member only after Open has succeeded. A failed open is reported,
            // leaves m_pTable null, and the next call tries again.
            auto table = std::make_unique<VCategorieStandardTable>(GetDatabase());
            table->Open(m_nSuddivisione);
            m_pTable = std::move(table);
            SetRecordset(m_pTable.get());
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    return GetRecordset() ? 1 : 0;
}

void VCategorieStandardFilter::CloseRecordset()
{
    if (GetDatabase() && m_pTable) {
        // The base must let go of the pointer before reset destroys the table it points to.
        SetRecordset(nullptr);
        m_pTable.reset();
    }
}

int VCategorieStandardFilter::IsReadOnly()
{
    if (VdbDatabase *db = GetDatabase())
        return db->IsReadOnly() ? 1 : 0;
    return VFilterDBTree::IsReadOnly();
}

int VCategorieStandardFilter::OnLoadSelected()
{
    auto *table = dynamic_cast<VCategorieStandardTable *>(GetRecordset());
    // 0 leaves the tree unlimited: either no archive is bound or the recordset is not a category
    // table.
    if (!m_idArchivio || !table)
        return 0;
    table->SelectPertinenza(m_idArchivio);
    return 1;
}

qint32 VCategorieStandardFilter::OnDataItem(CommandType type, VFilterNode node)
{
    // The base goes first because the pertinence row needs the id it returns; an id of 0 adds
    // none. The notice sent afterwards lets the other clients of the pertinence server follow.
    const qint32 id = VFilterDBTree::OnDataItem(type, node);
    // A category added in an archive's tree is the archive's at once.
    if (id && type != Edit && m_idArchivio) {
        VCategorieStandardTable::AddPertinenza(GetDatabase(), m_idArchivio, id, m_nSuddivisione, 0);
        VCategorieStandardTable::s_SinkPertinenza.SinkAdvise(VSinkServer::ItemAdd, id);
    }
    return id;
}

void VCategorieStandardFilter::OnSinkUpdate(VSinkServer *server, const VSinkHint &hint)
{
    const bool ours = server == &VCategorieStandardTable::s_SinkPertinenza || server == &VCategorieStandardTable::s_Sink;
    // Without a view there is no tree to update here, so even the two category servers' notices go
    // to the base.
    if (!ours || !GetView()) {
        VFilterDBTree::OnSinkUpdate(server, hint);
        return;
    }
    // A notice about no single item reloads the tree when its code is 0 and is otherwise dropped.
    if (!hint.IsItemEvent()) {
        if (hint.Code == 0)
            Load();
        return;
    }
    if (hint.Event != VSinkServer::ItemAdd && hint.Event != VSinkServer::ItemRemove)
        return;
    const qint32 id = qint32(hint.Id);
    VFilterDBTreeOpenRecordset open(this);
    open.Open();
    VdbRecordset *rs = GetRecordset();
    // Whether the id still has a row decides the path. An addition with a row adds the item; a
    // removal with a row, such as a category that only stopped being pertinent, goes through
    // OnSinkItemRemove. A removal without a row can only work by id, on the filter data and the
    // tree item. An addition without a row does nothing.
    const bool held = rs && !rs->GetBookmark(id).IsNull();
    if (held && hint.Event == VSinkServer::ItemAdd)
        OnSinkItemAdd(id);
    else if (held)
        OnSinkItemRemove(id);
    else if (hint.Event == VSinkServer::ItemRemove && id) {
        if (auto *data = dynamic_cast<VFilterTreeData *>(GetFilterDataInternal()))
            data->Remove(id);
        DeleteTreeItem(id);
    }
}

VFilterDBTreePropertyData *VCategorieStandardFilter::GetEditDialog(CommandType type, qint32 id)
{
    VFilterDBTreePropertyData *dialog = VFilterDBTree::GetEditDialog(type, id);
    if (dialog)
        dialog->SetEditorProperty(QStringLiteral("VEditor::PropertyLanguage"), 1);
    return dialog;
}
