#pragma once
#include "dedezov_export.h"
#include "VReportIdKey.h"
#include "VReportOption.h"
#include "VReportPrintData.h"
#include "VdbRecordsetReportGroup.h"

#include <functional>
#include <optional>

class QObject;
class VArchive;
class VdbTableMaps;
class VEditorDocument;
class VPColumnRtf;

// What the report groups of the reference data (VAT rates, payment terms,
// standard chapters and categories, works of the decree) share: heads and
// lines printed through the print data's columns and fixed texts, the
// options, the index entries. A member says how a node finds its value, its
// code and its description.
class DEDEZOV_EXPORT VReferenceReportGroup : public VdbRecordsetReportGroup {
public:
    VReferenceReportGroup();
    ~VReferenceReportGroup() override;

    void SetOptionData(VReportOption *option) { m_pOption = option; }
    void SetPrintData(VReportPrintData *data) { m_pPrintData = data; }
    VReportPrintData *GetPrintData() const { return m_pPrintData; }

    KeyBase *KeyCreate() override;
    int GetKey(const VdbRecordsetReportNode *node, KeyBase &key) override;
    QString GetIndexPrintName() const override;
    void Print(const VdbRecordsetReportNode *node, VEditorDocument &document) override;
    bool Print(const VdbRecordsetReportNode *node, int type) override;
    bool PrintHead(const VdbRecordsetReportNode *node, int type) override;
    bool IsPrintNewPage(const VdbRecordsetReportNode *node, int type) override;
    void SetCanPrintOption(bool can) override;
    Option *GetOption() override { return m_pOption; }
    bool IsBreve() const { return m_pOption && m_pOption->IsBreve(); }

    // The options dialog of the group, or null when neither new page nor the
    // short description is allowed. The dialogs install themselves.
    QObject *GetDialog(QObject *parent);
    using Dialog = std::function<QObject *(VReportOption &, const QString &group, QObject *parent)>;
    static void SetDialog(Dialog dialog);

    // The label of nodes without value.
    static QString NoValueText();

protected:
    // The node's value: false when it has none (id 0 or not found); table
    // groups make the row current.
    virtual bool Lookup(const VdbRecordsetReportNode *node) = 0;
    // Code and description of a node that Lookup found.
    virtual QString CodeText(const VdbRecordsetReportNode *node) = 0;
    virtual void Description(const VdbRecordsetReportNode *node, VEditorDocument &document) = 0;
    // Whether a table is there to read from (groups on caches always).
    virtual bool IsReady() const { return true; }
    // The class name of the options dialog.
    virtual QString DialogName() const = 0;
    // The decree's works print their text as plain text, without analysis.
    virtual bool IsPlainText() const { return false; }
    virtual QString MapName() const { return QString(); }

    // Layout keys of the family: a version byte, the id as int32 (0 for a
    // value that is gone) and, for a value, its code. KeyWrite stores the
    // group's key of the list; KeyRead puts a new key in its place and
    // answers it: its id is the map's when the map has one (mapped set),
    // else the file's, to be matched by code; 0 without a value.
    void KeyWrite(QList<KeyBase *> &keys, VArchive &archive, const std::function<std::optional<QString>(long)> &codeOf);
    // A new key in the group's place of the list (the old one deleted).
    VReportIdKey *KeyPlace(QList<KeyBase *> &keys);
    // GetText's answer: for a node with a value its plain text and its rich
    // text (analysed for printing when asked), else the label of nodes
    // without value in both.
    void FillText(bool hasValue, const QString &plain, const QByteArray &rich, QString *text, VByteBuffer *rtf,
                  int analyse, const QStringList *languages);
    VReportIdKey *KeyRead(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps, QString &code,
                          bool &mapped);

    // The description prepared for printing (languages, short text, keys).
    void PrintDocument(const VdbRecordsetReportNode *node, VEditorDocument &document, int breve);

    VReportOption *m_pOption = nullptr;
    VReportPrintData *m_pPrintData = nullptr;

private:
    void setLine(VPColumnRtf *column, int fixedId, int descriptionId, int codeId, const VEditorDocument &description,
                 const QString &code, const VdbRecordsetReportNode *node);
    void setData(VPColumnRtf *column, VEditorDocument &document, const VdbRecordsetReportNode *node);
    const QStringList *languages() const;
};
