/*
 * Carries out editing commands on a document in memory, with places given as flat character
 * numbers. Anchor and cursor are kept as such numbers; edits turn them into paragraph and offset,
 * change the model and set the modified flag. Character and paragraph formatting go through two
 * helpers that walk the selected paragraphs and refuse when read-only. Loading or emptying puts
 * the cursor at the start and clears the flag.
 */
#include "VEditorDocumentCore.h"
#include "VEditorFontInfo.h"
#include "VEditorParagraphInfo.h"

int VEditorDocumentCore::clamp(int position) const
{
    return qBound(0, position, GetLength());
}

// Each paragraph takes its length plus one place for the break after it. With paragraphs "abc" and
// "de", 3 is the end of the first, 4 the start of the second, and anything past 6 gives the
// document's end.
VEditorPosition VEditorDocumentCore::ToPosition(int position) const
{
    int left = qMax(0, position);
    const int n = m_doc.GetParagraphCount();
    for (int i = 0; i < n; ++i) {
        const int len = m_doc.GetParagraph(i).GetLength();
        if (left <= len)
            return {i, left};
        left -= len + 1;
    }
    return m_doc.GetEnd();
}

int VEditorDocumentCore::FromPosition(VEditorPosition position) const
{
    position = m_doc.Clamp(position);
    int at = 0;
    for (int i = 0; i < position.paragraph; ++i)
        at += m_doc.GetParagraph(i).GetLength() + 1;
    return at + position.offset;
}

QString VEditorDocumentCore::GetPositionText() const
{
    QString out;
    for (int i = 0; i < m_doc.GetParagraphCount(); ++i) {
        // One separator per break matches the one place ToPosition counts for it, so indexes into
        // this text line up with positions.
        if (i)
            out += QChar(QChar::ParagraphSeparator);
        out += m_doc.GetParagraph(i).GetText();
    }
    return out;
}

// The bounds are in ascending order even when the cursor stands before the anchor, and are set
// also when the result is false, which forSelectedParagraphs relies on.
bool VEditorDocumentCore::GetSelection(int &start, int &end) const
{
    start = qMin(m_anchor, m_cursor);
    end = qMax(m_anchor, m_cursor);
    return start != end;
}

void VEditorDocumentCore::SetCursor(int position)
{
    m_anchor = m_cursor = clamp(position);
}

void VEditorDocumentCore::SetSelection(int start, int end)
{
    m_anchor = clamp(start);
    m_cursor = clamp(end);
}

void VEditorDocumentCore::SetSelectionAll()
{
    m_anchor = 0;
    m_cursor = GetLength();
}

void VEditorDocumentCore::InsertData(const QString &text)
{
    if (m_readOnly || text.isEmpty())
        return;
    const VEditorPosition after = m_doc.Insert(ToPosition(m_cursor), text);
    // Counted afresh from the model, since line ends in the text become paragraph breaks and the
    // text's own length may differ from the distance moved.
    m_anchor = m_cursor = FromPosition(after);
    m_modified = true;
}

void VEditorDocumentCore::Remove()
{
    int start, end;
    if (m_readOnly || !GetSelection(start, end))
        return;
    m_doc.Remove(ToPosition(start), ToPosition(end));
    m_anchor = m_cursor = start;
    m_modified = true;
}

template<typename F> void VEditorDocumentCore::forSelection(F f)
{
    int start, end;
    if (m_readOnly || !GetSelection(start, end))
        return;
    const VEditorPosition from = ToPosition(start), to = ToPosition(end);
    for (int i = from.paragraph; i <= to.paragraph && i < m_doc.GetParagraphCount(); ++i) {
        VEditorParagraph &p = m_doc.GetParagraph(i);
        // Only the first and last paragraphs are cut to the selection: positions 1 to 5 over "abc"
        // and "de" give 1 to 3, then 0 to 1.
        p.ChangeCharFormat(i == from.paragraph ? from.offset : 0, i == to.paragraph ? to.offset : p.GetLength(), f);
    }
    m_modified = true;
}

template<typename F> void VEditorDocumentCore::forSelectedParagraphs(F f)
{
    int start, end;
    if (m_readOnly || m_doc.GetParagraphCount() == 0)
        return;
    // With nothing selected both bounds are the cursor, so its paragraph is still changed.
    GetSelection(start, end);
    const VEditorPosition from = ToPosition(start), to = ToPosition(end);
    for (int i = from.paragraph; i <= to.paragraph && i < m_doc.GetParagraphCount(); ++i)
        f(i);
    m_modified = true;
}

void VEditorDocumentCore::SetFontColor(VEditorColor color)
{
    forSelection([color](VEditorCharFormat &f) { f.color = color; });
}

void VEditorDocumentCore::SetFontHilightColor(VEditorColor color)
{
    forSelection([color](VEditorCharFormat &f) { f.highlight = color; });
}

void VEditorDocumentCore::SetFontInfo(const VEditorFontInfo &info)
{
    forSelection([&](VEditorCharFormat &f) { info.Apply(f, m_doc); });
}

void VEditorDocumentCore::SetParagraphBackgroundColor(VEditorColor color)
{
    forSelectedParagraphs([&](int i) { m_doc.GetParagraph(i).Format().background = color; });
}

void VEditorDocumentCore::SetParagraphInfo(const VEditorParagraphInfo &info)
{
    forSelectedParagraphs([&](int i) { info.Apply(m_doc.GetParagraph(i).Format()); });
}

void VEditorDocumentCore::SetCellBackgroundColor(VEditorColor color)
{
    // A paragraph's cell is the number of cell ends before it in its row;
    // the row's definition sits on the row's last paragraph.
    QList<int> cells; // per paragraph: its cell index, -1 outside tables
    int cell = 0;
    for (int i = 0; i < m_doc.GetParagraphCount(); ++i) {
        const VEditorParagraph &p = m_doc.GetParagraph(i);
        cells.append(p.IsInTable() ? cell : -1);
        // A row of two single-paragraph cells gives 0 and 1; the row end starts the count again at
        // 0.
        cell = !p.IsInTable() || p.IsRowEnd() ? 0 : cell + (p.IsCellEnd() ? 1 : 0);
    }
    QList<bool> chosen(m_doc.GetParagraphCount(), false);
    // When read-only, the helper calls nothing, so no paragraph is chosen and the loop below
    // changes nothing.
    forSelectedParagraphs([&](int i) { chosen[i] = true; });
    for (int i = 0; i < m_doc.GetParagraphCount(); ++i) {
        if (!chosen.at(i) || cells.at(i) < 0)
            continue;
        int rowEnd = i;
        while (rowEnd < m_doc.GetParagraphCount() - 1 && !m_doc.GetParagraph(rowEnd).IsRowEnd())
            ++rowEnd;
        VEditorParagraph &last = m_doc.GetParagraph(rowEnd);
        if (!last.IsRowEnd())
            continue;
        VEditorTableRow row = last.GetRow();
        // The row is edited as a copy and written back; an index past the defined cells leaves it
        // unchanged.
        if (cells.at(i) < row.cells.size()) {
            row.cells[cells.at(i)].background = color;
            last.SetRowEnd(true, row);
        }
    }
}

QByteArray VEditorDocumentCore::GetDataRTF() const
{
    return m_doc.Save();
}

void VEditorDocumentCore::SetData(const QByteArray &buffer)
{
    m_doc.Load(buffer);
    m_anchor = m_cursor = 0;
    m_modified = false;
}

QString VEditorDocumentCore::GetDataText(int limit, int flag) const
{
    QString out;
    m_doc.WriteText(out, limit, flag);
    return out;
}

void VEditorDocumentCore::Empty()
{
    m_doc = VEditorDocument();
    m_doc.Empty();
    m_anchor = m_cursor = 0;
    m_modified = false;
}
