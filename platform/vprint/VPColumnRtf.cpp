/*
 * Joins the column interface to the rich text data and collects index entries until they are
 * taken.
 */
#include "VPColumnRtf.h"

#include "VPTextLayout.h"

VPColumnRtf::VPColumnRtf(long id, const QString &name) : VPColumn(id, name) {}

QString VPColumnRtf::GetType() const
{
    return QStringLiteral("Testo");
}

void VPColumnRtf::ResetData()
{
    // Clears the text data only; pending index entries stay in m_index.
    VPDataRtf::ResetData();
}

QList<VPBand> VPColumnRtf::Layout(VPTextLayout &layout, double width)
{
    // No bands come back for missing data or a text without paragraphs.
    if (!HasData() || GetData().GetParagraphCount() == 0)
        return {};
    return layout.Layout(GetData(), width);
}

void VPColumnRtf::IndexAdd(const QString &index, const QString &code, const VEditorDocument &text, int level)
{
    QString plain;
    // The index keeps plain text, so later changes to the document don't reach the entry.
    text.WriteText(plain, -1, VEditorDocument::TextSingleLine);
    IndexAdd(index, code, plain, level);
}

void VPColumnRtf::IndexAdd(const QString &index, const QString &code, const QString &text, int level)
{
    m_index.append({index, code, text, level, 0});
}

void VPColumnRtf::IndexAdd(const QString &index, const QString &code, int level)
{
    IndexAdd(index, code, QString(), level);
}

QList<VPIndexEntry> VPColumnRtf::TakeIndex()
{
    // Empties the list while returning it, so each entry is handed out once.
    return std::exchange(m_index, {});
}
