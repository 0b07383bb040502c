#pragma once
#include "dedezov_export.h"
#include "VReferenceReportGroup.h"

// Report group by work of DM 143/2013: each work prints under the nodes of
// its category and functional destination. Its texts are plain.
class DEDEZOV_EXPORT VCategorieDM14313ReportGroup : public VReferenceReportGroup {
public:
    VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) override;
    QString GetCode(const VdbRecordsetReportNode *node) override;
    void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                 const QStringList *languages) override;

    // Layout keys: a version byte and the node number (never remapped).
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive);

protected:
    bool Lookup(const VdbRecordsetReportNode *node) override;
    QString CodeText(const VdbRecordsetReportNode *node) override;
    void Description(const VdbRecordsetReportNode *node, VEditorDocument &document) override;
    QString DialogName() const override { return QStringLiteral("VCategorieDM14313ReportOptionDialog"); }
    bool IsPlainText() const override { return true; }
};
