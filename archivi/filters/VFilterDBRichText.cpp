/*
 * Gives the rich-text commands the rich and plain descriptions of records, one id at a time, on a
 * recordset borrowed from the caller. GetIds takes the ids up front. Each later read or write
 * first moves the shared recordset to its record, so the current row is left where the last call
 * put it. Write changes both columns within one edit and calls m_written only after the update
 * went through.
 */
#include "VFilterDBRichText_p.h"
#include "VdbException.h"
#include "VdbRecordset.h"
#include "VdbRecordsetForEach.h"
#include "VdbTextColumn.h"

VFilterDBRichTextRecords::VFilterDBRichTextRecords(VdbRecordset &recordset, const QString &rtfColumn,
                                                   const QString &textColumn)
    : m_rs(recordset), m_rtf(rtfColumn), m_text(textColumn)
{
}

QList<qint32> VFilterDBRichTextRecords::GetIds()
{
    QList<qint32> ids;
    VdbRecordsetForEach it(m_rs, 0);
    while (it.next())
        ids.append(qint32(it.id));
    return ids;
}

void VFilterDBRichTextRecords::moveTo(qint32 id)
{
    // Another window may have deleted the record since the ids were taken.
    if (!m_rs.Move(id))
        throw VdbException(QStringLiteral("record %1 not found").arg(id));
}

QByteArray VFilterDBRichTextRecords::ReadRtf(qint32 id)
{
    moveTo(id);
    return m_rs.GetFieldValue(m_rtf).toByteArray();
}

bool VFilterDBRichTextRecords::HasTextColumn()
{
    return !m_text.isEmpty();
}

QString VFilterDBRichTextRecords::ReadText(qint32 id)
{
    moveTo(id);
    return m_rs.GetFieldValue(m_text).toString();
}

int VFilterDBRichTextRecords::GetTextLimit()
{
    // A text column without a declared size takes the whole text.
    auto *column = dynamic_cast<VdbTextColumn *>(m_rs.FindColumn(m_text));
    // A declared length of 50 gives 50; a length of 0, or a column of another type, gives -1.
    return column && column->GetMaxLength() > 0 ? column->GetMaxLength() : -1;
}

void VFilterDBRichTextRecords::Write(qint32 id, const QByteArray &rtf, const QString *text)
{
    moveTo(id);
    m_rs.Edit();
    try {
        m_rs.SetFieldValue(m_rtf, rtf);
        // A null text leaves the plain column as it was, while an empty one is written and clears
        // it.
        if (text && HasTextColumn()) {
            if (auto *column = dynamic_cast<VdbTextColumn *>(m_rs.FindColumn(m_text)))
                column->SetValue(*text);
            else
                m_rs.SetFieldValue(m_text, *text);
        }
        m_rs.Update();
    } catch (...) {
        // The recordset is not left half way into a change.
        if (m_rs.IsEditing())
            m_rs.CancelUpdate();
        throw;
    }
    if (m_written)
        m_written(id);
}
