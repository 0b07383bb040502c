#pragma once
#include "vdb_export.h"
#include "VdbRecordsetReportNode.h"
#include <QString>
#include <QStringList>

class VArchive;
class VByteBuffer;
class VEditorDocument;
class VdbRecordsetReport;
class VdbTableMaps;

// One level of a report: turns the key of a row into a node of the report's
// tree, names the node and prints its heading lines. The groups of the
// reference data derive from it.
class VDB_EXPORT VdbRecordsetReportGroup {
public:
    // The value of a row at the group's level.
    class VDB_EXPORT KeyBase {
    public:
        virtual ~KeyBase();
        virtual bool IsEqual(const KeyBase &other) const = 0;
        virtual KeyBase *Clone() const = 0;
        virtual void Serialize(VArchive &archive) = 0;
        // Replaces ids through the maps of a copy between databases.
        virtual void ReMap(const VdbTableMaps &maps);
    };

    // The choices of a group for a print. The base record keeps whether the
    // group may be printed with options and in a summary; groups extend it.
    class VDB_EXPORT Option {
    public:
        virtual ~Option();
        virtual void Serialize(VArchive &archive);
        bool m_bCanOption = false;
        bool m_bCanSummary = false;
    };

    VdbRecordsetReportGroup();
    virtual ~VdbRecordsetReportGroup();

    int GetLevel() const { return m_nLevel; }
    int GetKeyIndex() const { return m_nKey; }
    VdbRecordsetReport *GetReport() const { return m_pReport; }
    const QString &GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    const QString &GetDescription() const { return m_strDescription; }
    void SetDescription(const QString &text) { m_strDescription = text; }
    void *GetData() const { return m_pData; }
    void SetData(void *data) { m_pData = data; }

    // The node of the key under parent (a null key: the node without value).
    virtual VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) = 0;
    virtual KeyBase *KeyCreate() = 0;
    // The key of a node; 0 when the node has none.
    virtual int GetKey(const VdbRecordsetReportNode *node, KeyBase &key) = 0;
    virtual QString GetCode(const VdbRecordsetReportNode *node);
    virtual void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                         const QStringList *languages);
    virtual QString GetIndexPrintName() const;
    // Appends the node's heading to the document.
    virtual void Print(const VdbRecordsetReportNode *node, VEditorDocument &document);
    // Prints the node's line of the given type (see VdbRecordsetReport).
    virtual bool Print(const VdbRecordsetReportNode *node, int type);
    virtual bool PrintHead(const VdbRecordsetReportNode *node, int type);
    virtual bool IsPrintNewPage(const VdbRecordsetReportNode *node, int type);
    virtual void SetCanPrintOption(bool can);
    virtual void SetCanPrintOptionSummary(bool can);
    virtual Option *GetOption();
    // Order of two sibling nodes made with GetNodeLevelOrder: -1, 0 or 1.
    virtual int OnGetNodeLevelOrder(long id1, long id2);

private:
    friend class VdbRecordsetReport;
    int m_nKey = -1;
    QString m_strName;
    QString m_strDescription;
    VdbRecordsetReport *m_pReport = nullptr;
    int m_nLevel = 0;
    void *m_pData = nullptr;
};
