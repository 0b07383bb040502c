#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QList>
#include <QString>

// What the rich-text commands of a record tree need of its records: the
// records in their order, each record's rich text and its plain-text column,
// and writing both back in one edit of the record.
class DEDEZOV_EXPORT VRichTextRecords {
public:
    virtual ~VRichTextRecords();

    // Ids of every record, in the recordset's order.
    virtual QList<qint32> GetIds() = 0;
    virtual QByteArray ReadRtf(qint32 id) = 0;
    // Whether a plain-text column follows the rich text; its text and its
    // limit (-1 for a long-text column, else its declared size).
    virtual bool HasTextColumn() = 0;
    virtual QString ReadText(qint32 id) = 0;
    virtual int GetTextLimit() = 0;
    // Edits the record, stores the rich text (and the text when given) and
    // updates it; throws on failure.
    virtual void Write(qint32 id, const QByteArray &rtf, const QString *text) = 0;
};
