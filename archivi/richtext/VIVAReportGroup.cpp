#include "VIVAReportGroup.h"

#include "VIVATable.h"
#include "VdbRecordsetReport.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VEditorDocument.h"
#include "VdbTableMaps.h"
#include "RtfAnalizeText.h"

void VIVAReportGroup::Data(VdbDatabase *database)
{
    m_rates.clear();
    if (!database)
        return;
    VIVATable table(database);
    table.Open();
    int position = 0;
    for (VdbBookmark bm = table.VdbRecordset::GetFirst(); bm; bm = table.GetNextInOrder(bm)) {
        table.MoveBookmark(bm);
        table.GetDescr();
        m_rates.insert(table.GetId(bm), {position++, table.m_Codice.GetValue(), table.m_Descrizione.GetValue(),
                                         table.m_DescrizioneView.GetValue()});
    }
}

VdbRecordsetReportNode *VIVAReportGroup::GetNode(const KeyBase *key, VdbRecordsetReportNode *parent)
{
    const auto *k = dynamic_cast<const VReportIdKey *>(key);
    const long id = k ? k->m_lId : 0;
    if (id && m_rates.contains(id))
        return GetReport()->GetNodeLevelLongOrder(GetLevel(), id, parent, m_rates.value(id).position);
    return GetReport()->GetNodeLevelNull(GetLevel(), parent);
}

bool VIVAReportGroup::Lookup(const VdbRecordsetReportNode *node)
{
    return node && m_rates.contains(node->id);
}

QString VIVAReportGroup::CodeText(const VdbRecordsetReportNode *node)
{
    return m_rates.value(node->id).code;
}

void VIVAReportGroup::Description(const VdbRecordsetReportNode *node, VEditorDocument &document)
{
    document.Load(m_rates.value(node->id).description);
}

QString VIVAReportGroup::GetCode(const VdbRecordsetReportNode *node)
{
    if (!node || !node->id || !m_rates.contains(node->id))
        return NoValueText();
    return m_rates.value(node->id).code;
}

void VIVAReportGroup::GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                              const QStringList *languages)
{
    if (!node || !node->id || !m_rates.contains(node->id)) {
        if (text)
            *text = NoValueText();
        if (rtf)
            rtf->Set(NoValueText().toUtf8());
        return;
    }
    const Rate &r = m_rates[node->id];
    if (text)
        *text = r.plain;
    if (rtf) {
        if (analyse) {
            VEditorDocument d;
            d.Load(r.description);
            RtfAnalizeText(d, languages, 1, IsBreve() ? 1 : 0, 1);
            rtf->Set(d.Save());
        } else {
            rtf->Set(r.description);
        }
    }
}

void VIVAReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps)
{
    if (GetKeyIndex() < 0)
        return; // a group outside any report has no key
    if (archive.IsStoring()) {
        // A rate that is gone is written without value.
        KeyWrite(keys, archive, [this](long id) -> std::optional<QString> {
            if (!m_rates.contains(id))
                return std::nullopt;
            return m_rates.value(id).code;
        });
        return;
    }
    QString code;
    bool mapped = false;
    VReportIdKey *k = KeyRead(keys, archive, maps, code, mapped);
    if (!k->m_lId || mapped)
        return;
    // The rate of that code in this database; none when it has no such rate.
    k->m_lId = 0;
    for (auto it = m_rates.cbegin(); it != m_rates.cend(); ++it)
        if (it->code == code)
            k->m_lId = it.key();
}
