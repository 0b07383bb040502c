/*
 * Groups report rows by payment term, reading a table that the group opens itself or borrows from
 * the caller. m_pTable points to the one in use and m_own is set just for the group's own. Lookup
 * moves the table to a node's term and loads its description, which GetText and Description then
 * read from the table's fields. Layout keys carry the term's name, so that they can be matched in
 * another database.
 */
#include "VPagamentiReportGroup.h"

#include "VPagamentiTable.h"
#include "VdbRecordsetReport.h"

#include "RtfAnalizeText.h"
#include "VArchive.h"
#include "VByteBuffer.h"
#include "VEditorDocument.h"
#include "VdbTableMaps.h"

// Defined here, where VPagamentiTable is complete, because the unique_ptr member needs the full
// type to delete it.
VPagamentiReportGroup::VPagamentiReportGroup() = default;
VPagamentiReportGroup::~VPagamentiReportGroup() = default;

// A null database leaves the group without a table, and GetNode then gives nodes without value.
void VPagamentiReportGroup::DataOpen(VdbDatabase *database)
{
    DataClose();
    if (!database)
        return;
    m_own = std::make_unique<VPagamentiTable>(database);
    m_own->Open();
    m_pTable = m_own.get();
}

void VPagamentiReportGroup::DataClose()
{
    m_own.reset();
    m_pTable = nullptr;
}

// The table stays the caller's and must outlive its use here. It must not be the group's own,
// which DataClose destroys first.
void VPagamentiReportGroup::Data(VPagamentiTable *table)
{
    DataClose();
    m_pTable = table;
}

VdbRecordsetReportNode *VPagamentiReportGroup::GetNode(const KeyBase *key, VdbRecordsetReportNode *parent)
{
    const auto *k = dynamic_cast<const VReportIdKey *>(key);
    const long id = k ? k->m_lId : 0;
    if (m_pTable && id)
        return GetReport()->GetNodeRecordsetInsOrder(GetLevel(), m_pTable, id, parent);
    return GetReport()->GetNodeLevelNull(GetLevel(), parent, m_pTable);
}

// Has to succeed before the description fields are read, since they belong to the record the table
// stands on.
bool VPagamentiReportGroup::Lookup(const VdbRecordsetReportNode *node)
{
    if (!m_pTable || !node || !node->id || !m_pTable->Move(node->id))
        return false;
    m_pTable->GetDescr();
    return true;
}

QString VPagamentiReportGroup::CodeText(const VdbRecordsetReportNode *node)
{
    const auto *item = m_pTable->Get(node->id);
    return item ? item->m_strCodice : QString();
}

void VPagamentiReportGroup::Description(const VdbRecordsetReportNode *, VEditorDocument &document)
{
    document.Load(m_pTable->m_Descrizione.GetValue());
}

QString VPagamentiReportGroup::GetCode(const VdbRecordsetReportNode *node)
{
    // A node without recordset gives an empty string, while one with a recordset but no usable
    // term gives the no-value text.
    if (!node || !node->recordset)
        return QString();
    if (!node->id || !Lookup(node))
        return NoValueText();
    return CodeText(node);
}

void VPagamentiReportGroup::GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                                    const QStringList *languages)
{
    // Leaves text and rtf untouched for such a node.
    if (!node || !node->recordset)
        return;
    const bool has = node->id && Lookup(node);
    FillText(has, has ? m_pTable->m_DescrizioneView.GetValue() : QString(),
             has ? m_pTable->m_Descrizione.GetValue() : QByteArray(), text, rtf, analyse, languages);
}

void VPagamentiReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps,
                                           VPagamentiTable *table, VdbDatabase *database)
{
    if (GetKeyIndex() < 0)
        return; // a group outside any report has no key
    if (archive.IsStoring()) {
        KeyWrite(keys, archive, [this](long id) -> std::optional<QString> {
            // Without a table, or for a term that is gone, the key is written without value.
            const auto *item = m_pTable ? m_pTable->Get(id) : nullptr;
            if (!item)
                return std::nullopt;
            return item->m_strCodice;
        });
        return;
    }
    QString name;
    bool mapped = false;
    VReportIdKey *k = KeyRead(keys, archive, maps, name, mapped);
    if (!k->m_lId || mapped)
        return;
    // The caller's table comes first, then the one in use; failing both, the group opens its own,
    // which stays open afterwards.
    if (!table) {
        if (!m_pTable)
            DataOpen(database);
        table = m_pTable;
    }
    if (!table)
        return;
    // The first term of that name; none keeps the file's id.
    for (VdbBookmark bm = table->VdbRecordset::GetFirst(); bm; bm = table->GetNextInOrder(bm)) {
        const auto *item = table->Get(bm);
        if (item && item->m_strCodice == name) {
            k->m_lId = table->GetId(bm);
            return;
        }
    }
}
