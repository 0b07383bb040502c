#pragma once
#include "VRichTextRecords.h"
#include <functional>

class VdbRecordset;

// The records of a database filter's recordset as the rich-text commands
// see them: the rich description column and, when the filter names one,
// the plain-text column that follows it.
class VFilterDBRichTextRecords : public VRichTextRecords {
public:
    VFilterDBRichTextRecords(VdbRecordset &recordset, const QString &rtfColumn, const QString &textColumn);

    QList<qint32> GetIds() override;
    QByteArray ReadRtf(qint32 id) override;
    bool HasTextColumn() override;
    QString ReadText(qint32 id) override;
    int GetTextLimit() override;
    void Write(qint32 id, const QByteArray &rtf, const QString *text) override;

    // Told of each record written, so that the filter shows its new caption
    // and advises the other windows.
    std::function<void(qint32 id)> m_written;

private:
    void moveTo(qint32 id);

    VdbRecordset &m_rs;
    QString m_rtf;
    QString m_text;
};
