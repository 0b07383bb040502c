/*
 * Groups report rows by VAT rate, using a cache of the rates and a hash from rate id to cache
 * index. Data fills both and has to run before nodes are made, since GetNode orders them by that
 * index and the code and text methods read the cache through it. An id outside the cache is
 * treated like a missing value. Layout keys carry the rate's code, so that they can be matched in
 * another database.
 */
#include "VIVAReportGroup.h"

#include "VdbRecordsetReport.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VEditorDocument.h"
#include "VdbTableMaps.h"
#include "RtfAnalizeText.h"

void VIVAReportGroup::Data(VdbDatabase *database)
{
    // The indexes are valid for one load of the cache, so they are dropped first, even when there
    // is no database.
    m_positions.clear();
    if (!database) {
        m_viva.RemoveAll();
        return;
    }
    m_viva.Load(database);
    for (int i = 0; i < m_viva.GetSize(); ++i)
        m_positions.insert(m_viva.Get(i).Id, i);
}

int VIVAReportGroup::positionOf(long id) const
{
    return m_positions.value(id, -1);
}

VdbRecordsetReportNode *VIVAReportGroup::GetNode(const KeyBase *key, VdbRecordsetReportNode *parent)
{
    // A key of another type gives id 0 and, like a rate not in the cache, leads to the node
    // without value.
    const auto *k = dynamic_cast<const VReportIdKey *>(key);
    const long id = k ? k->m_lId : 0;
    if (id && positionOf(id) >= 0)
        return GetReport()->GetNodeLevelLongOrder(GetLevel(), id, parent, positionOf(id));
    return GetReport()->GetNodeLevelNull(GetLevel(), parent);
}

bool VIVAReportGroup::Lookup(const VdbRecordsetReportNode *node)
{
    return node && positionOf(node->id) >= 0;
}

// Uses the position unchecked; the caller must know that the rate is in the cache, as GetCode
// does.
QString VIVAReportGroup::CodeText(const VdbRecordsetReportNode *node)
{
    return m_viva.Get(positionOf(node->id)).Codice;
}

void VIVAReportGroup::Description(const VdbRecordsetReportNode *node, VEditorDocument &document)
{
    VByteBuffer rtf;
    m_viva.GetDescrizione(node->id, rtf);
    document.Load(rtf.Bytes());
}

QString VIVAReportGroup::GetCode(const VdbRecordsetReportNode *node)
{
    if (!node || !node->id || positionOf(node->id) < 0)
        return NoValueText();
    return CodeText(node);
}

void VIVAReportGroup::GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                              const QStringList *languages)
{
    const bool has = node && node->id && positionOf(node->id) >= 0;
    VByteBuffer rich;
    // The rich description is fetched just when the caller wants rtf.
    if (has && rtf)
        m_viva.GetDescrizione(node->id, rich);
    FillText(has, has ? m_viva.Get(positionOf(node->id)).Descrizione : QString(), rich.Bytes(), text, rtf, analyse,
             languages);
}

void VIVAReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps)
{
    if (GetKeyIndex() < 0)
        return; // a group outside any report has no key
    if (archive.IsStoring()) {
        // A rate that is gone is written without value.
        KeyWrite(keys, archive, [this](long id) -> std::optional<QString> {
            if (positionOf(id) < 0)
                return std::nullopt;
            return m_viva.Get(positionOf(id)).Codice;
        });
        return;
    }
    QString code;
    bool mapped = false;
    VReportIdKey *k = KeyRead(keys, archive, maps, code, mapped);
    // An id of 0 has no value to match, and a mapped id already belongs to this database.
    // Otherwise the code decides, so Data must have loaded the rates before reading.
    if (!k->m_lId || mapped)
        return;
    // The rate of that code in this database; none when it has no such rate.
    k->m_lId = m_viva.FindByCode(code);
}
