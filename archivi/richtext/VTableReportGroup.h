#pragma once
#include "dedezov_export.h"
#include "VReferenceReportGroup.h"
#include "VdbRecordsetReport.h"

#include "VByteBuffer.h"
#include "VEditorDocument.h"

#include <memory>

// The report groups over a tree table of codes with rich texts (standard
// chapters, standard categories): the table is the group's own or the
// caller's; nodes follow the table's order; a node's code is the row's
// code, its texts the row's plain and rich text.
template <class Table>
class DEDEZOV_EXPORT VTableReportGroup : public VReferenceReportGroup {
public:
    Table *GetTable() const { return m_pTable; }
    void DataClose()
    {
        m_own.reset();
        m_pTable = nullptr;
    }

    VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) override
    {
        const auto *k = dynamic_cast<const VReportIdKey *>(key);
        const long id = k ? k->m_lId : 0;
        if (m_pTable && id)
            return GetReport()->GetNodeRecordsetInsOrder(GetLevel(), m_pTable, id, parent);
        return GetReport()->GetNodeLevelNull(GetLevel(), parent, m_pTable);
    }
    QString GetCode(const VdbRecordsetReportNode *node) override
    {
        if (!node || !node->recordset)
            return QString();
        if (!node->id || !Lookup(node))
            return NoValueText();
        return CodeText(node);
    }
    void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                 const QStringList *languages) override
    {
        if (!node || !node->recordset)
            return;
        const bool has = node->id && Lookup(node);
        FillText(has, has ? m_pTable->m_ViewText.GetValue() : QString(), has ? m_pTable->m_Text.GetValue() : QByteArray(),
                 text, rtf, analyse, languages);
    }

protected:
    void Use(Table *table, std::unique_ptr<Table> own)
    {
        m_own = std::move(own);
        m_pTable = table;
    }
    bool Lookup(const VdbRecordsetReportNode *node) override
    {
        if (!m_pTable || !node || !node->id || !m_pTable->Move(node->id))
            return false;
        m_pTable->GetText();
        return true;
    }
    QString CodeText(const VdbRecordsetReportNode *) override { return m_pTable->m_Codice.GetValue(); }
    void Description(const VdbRecordsetReportNode *, VEditorDocument &document) override
    {
        document.Load(m_pTable->m_Text.GetValue());
    }
    bool IsReady() const override { return m_pTable != nullptr; }

    // Layout keys: a key without a map entry takes the row of its code in
    // the table, when there is one.
    void KeyIESerializeIn(QList<KeyBase *> &keys, VArchive &archive, VdbTableMaps *maps, Table *table)
    {
        if (GetKeyIndex() < 0)
            return; // a group outside any report has no key
        if (archive.IsStoring()) {
            KeyWrite(keys, archive, [this](long id) -> std::optional<QString> {
                if (!m_pTable || !m_pTable->Move(id))
                    return std::nullopt;
                return m_pTable->m_Codice.GetValue();
            });
            return;
        }
        QString code;
        bool mapped = false;
        VReportIdKey *k = KeyRead(keys, archive, maps, code, mapped);
        if (!k->m_lId || mapped || !table)
            return;
        const VdbBookmark bm = table->FindCodice(code);
        if (bm)
            k->m_lId = table->GetId(bm);
    }

    Table *m_pTable = nullptr;

private:
    std::unique_ptr<Table> m_own;
};
