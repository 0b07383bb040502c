#pragma once
#include "dedezov_export.h"
#include "VReferenceReportGroup.h"

#include <memory>

class VArchive;
class VPagamentiTable;
class VdbDatabase;
class VdbTableMaps;

// Report group by payment term: nodes in the order of the terms' table.
// The table is the group's own (DataOpen) or the caller's (Data).
class DEDEZOV_EXPORT VPagamentiReportGroup : public VReferenceReportGroup {
public:
    VPagamentiReportGroup();
    ~VPagamentiReportGroup() override;

    void DataOpen(VdbDatabase *database);
    void DataClose();
    void Data(VPagamentiTable *table);
    VPagamentiTable *GetTable() const { return m_pTable; }

    VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) override;
    QString GetCode(const VdbRecordsetReportNode *node) override;
    void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                 const QStringList *languages) override;

    // As the VAT group's, with the term's name as code. Reading without a
    // map entry looks for the first term of that name in the table (the
    // given one, or the group's own opened on the database); no match keeps
    // the file's id.
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps, VPagamentiTable *table,
                        VdbDatabase *database);

    static inline const QString MapName_ = QStringLiteral("Pagamenti");

protected:
    bool Lookup(const VdbRecordsetReportNode *node) override;
    QString CodeText(const VdbRecordsetReportNode *node) override;
    void Description(const VdbRecordsetReportNode *node, VEditorDocument &document) override;
    bool IsReady() const override { return m_pTable != nullptr; }
    QString DialogName() const override { return QStringLiteral("VPagamentiReportOptionDialog"); }
    QString MapName() const override { return MapName_; }

private:
    VPagamentiTable *m_pTable = nullptr;
    std::unique_ptr<VPagamentiTable> m_own;
};
