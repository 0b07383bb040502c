#pragma once
#include "dedezov_export.h"
#include "VReportDateOption.h"
#include "VReportDatePrintData.h"
#include "VdbRecordsetReportGroup.h"

#include "VArchive.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <functional>

// Report group by date: one node per distinct date and time, in ascending
// order, and one node "Altro" for rows without a date. Node ids keep growing
// across the reports printed with the same group.
class DEDEZOV_EXPORT VdbRecordsetOleDateTimeReportGroup : public VdbRecordsetReportGroup {
public:
    // A date with its status: valid keys compare by value, null keys are
    // equal to each other, invalid keys to nothing.
    class DEDEZOV_EXPORT Key : public KeyBase {
    public:
        bool IsEqual(const KeyBase &other) const override;
        KeyBase *Clone() const override;
        // A version byte (100), then the date in the stream's date form.
        void Serialize(VArchive &archive) override;

        VArchive::OleDate m_date;
    };

    // The pattern every date is shown with.
    void Data(const QString &format) { m_strFormat = format; }
    void SetOptionData(VReportDateOption *option) { m_pOption = option; }
    void SetPrintData(VReportDatePrintData *data) { m_pPrintData = data; }

    VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) override;
    KeyBase *KeyCreate() override { return new Key; }
    int GetKey(const VdbRecordsetReportNode *node, KeyBase &key) override;
    QString GetCode(const VdbRecordsetReportNode *node) override;
    void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                 const QStringList *languages) override;
    QString GetIndexPrintName() const override;
    void Print(const VdbRecordsetReportNode *node, VEditorDocument &document) override;
    bool Print(const VdbRecordsetReportNode *node, int type) override;
    bool IsPrintNewPage(const VdbRecordsetReportNode *node, int type) override;
    void SetCanPrintOption(bool can) override;
    Option *GetOption() override { return m_pOption; }
    int OnGetNodeLevelOrder(long id1, long id2) override;

    // The options dialog, or null unless a new page is allowed.
    QObject *GetDialog(QObject *parent);
    using Dialog = std::function<QObject *(VReportDateOption &, QObject *parent)>;
    static void SetDialog(Dialog dialog);

    // A report layout's key written to or read from a file.
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive);

    static inline const QString Other = QStringLiteral("Altro");

private:
    QString shown(const QDateTime &date) const;
    void dateDocument(const QDateTime &date, VEditorDocument &document) const;

    QString m_strFormat = QStringLiteral("gg/MM/aaaa");
    VReportDateOption *m_pOption = nullptr;
    VReportDatePrintData *m_pPrintData = nullptr;
    QHash<long, QDateTime> m_byId;
    QHash<QDateTime, long> m_byDate;
    long m_lNext = 1;
};
