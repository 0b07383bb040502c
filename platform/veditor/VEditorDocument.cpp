/*
 * Holds a rich text as a list of paragraphs, with the font table that their character formats
 * index, and edits it by splitting and joining paragraphs. Text positions are a paragraph number
 * and an offset; those given by callers go through Clamp before use. Paragraphs taken in from
 * another document go through importParagraph, which translates their font indexes; character
 * colours are plain values and need none. The list may be empty, so code that picks a paragraph
 * checks for that first.
 */
#include "VEditorDocument.h"
#include "VEditorRtfReader.h"
#include "VEditorRtfWriter.h"
#include "VEditorText.h"

VEditorDocument::VEditorDocument()
{
    // Font index 0 must exist from the start, because a new VEditorCharFormat refers to it.
    m_fonts.append({QStringLiteral("Arial"), VEditorFont::Swiss, 0, 2});
    m_colors.append(VEditorColorAuto);
}

bool VEditorDocument::Load(const QByteArray &buffer)
{
    return Load(buffer.constData(), buffer.size());
}

// The old text and header go first, whatever the input. A null or empty buffer counts as success
// and leaves no paragraphs. Plain text succeeds too, so false can come only from the RTF reader.
bool VEditorDocument::Load(const char *text, qsizetype length)
{
    Empty();
    m_header.clear();
    if (!text || length <= 0)
        return true;
    if (!VEditorIsRtf(text, length)) {
        loadPlainText(VEditorPlainTextDecode(QByteArrayView(text, length)));
        return true;
    }
    VEditorRtfReader reader(*this);
    return reader.Read(QByteArrayView(text, length));
}

// Begins with a fresh document, so fonts and colours of an earlier text do not linger.
void VEditorDocument::loadPlainText(const QString &text)
{
    *this = VEditorDocument();
    Add(text);
}

void VEditorDocument::Save(QByteArray &buffer) const
{
    buffer = VEditorRtfWriter(*this).Write();
}

QByteArray VEditorDocument::Save() const
{
    return VEditorRtfWriter(*this).Write();
}

// One empty paragraph counts as empty too, which is what Add leaves in a new document when given
// an empty text.
bool VEditorDocument::IsEmpty() const
{
    return m_paragraphs.isEmpty() || (m_paragraphs.size() == 1 && m_paragraphs.first().IsEmpty());
}

// Only the paragraphs go; fonts, colours and header stay, which lets a caller refill the document
// with pieces that use the same tables.
void VEditorDocument::Empty()
{
    m_paragraphs.clear();
}

VEditorCharFormat VEditorDocument::DefaultCharFormat() const
{
    VEditorCharFormat f;
    f.font = m_defaultFont;
    return f;
}

// Each line becomes a paragraph of its own; the first does not continue the last existing
// paragraph as it would with Insert.
void VEditorDocument::Add(const QString &text)
{
    QString t = text;
    // The pairs must be replaced before the single CR, or each CR LF would count as two line ends.
    // "a\r\nb\rc" gives three paragraphs.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.remove(VEditorParagraph::ObjectMark);
    const VEditorCharFormat f = DefaultCharFormat();
    for (const QString &line : t.split(QLatin1Char('\n')))
        m_paragraphs.append(VEditorParagraph(line, f));
}

int VEditorDocument::FindFont(const VEditorFont &font) const
{
    return int(m_fonts.indexOf(font));
}

// New fonts go at the end, so the indexes already held by character formats stay right.
int VEditorDocument::AddFont(const VEditorFont &font)
{
    const int i = FindFont(font);
    if (i >= 0)
        return i;
    m_fonts.append(font);
    return int(m_fonts.size()) - 1;
}

// Compares the name alone, so a font already listed under it is reused whatever its other
// attributes are.
int VEditorDocument::AddFontNamed(const QString &name)
{
    for (int i = 0; i < m_fonts.size(); ++i)
        if (m_fonts.at(i).name == name)
            return i;
    return AddFont({name, VEditorFont::Nil, 0, 0});
}

int VEditorDocument::FindColor(VEditorColor color) const
{
    return int(m_colors.indexOf(color));
}

int VEditorDocument::AddColor(VEditorColor color)
{
    const int i = FindColor(color);
    if (i >= 0)
        return i;
    m_colors.append(color);
    return int(m_colors.size()) - 1;
}

// Paragraphs pass unchanged when both font tables are equal, since their indexes then mean the
// same. Otherwise the other document's fonts are all added here, used or not, and the map gives
// their new indexes. If the other has Arial, Times and this one only Times, the map is 1, 0, so a
// run with font 1 becomes font 0. An index outside the map falls back to the default font.
VEditorParagraph VEditorDocument::importParagraph(const VEditorParagraph &p, const VEditorDocument &from)
{
    if (&from == this || from.m_fonts == m_fonts)
        return p;
    // Fonts are indexes into the table of the document they came from.
    QList<int> map;
    for (const VEditorFont &f : from.m_fonts)
        map.append(AddFont(f));
    VEditorParagraph copy = p;
    copy.RemapFormats([&](VEditorCharFormat &f) {
        f.font = f.font >= 0 && f.font < map.size() ? map.at(f.font) : m_defaultFont;
    });
    return copy;
}

// Appends whole paragraphs without joining the first to the last one here.
void VEditorDocument::AddDocument(const VEditorDocument &other)
{
    if (&other == this) {
        // The list is copied first, because the loop below would walk over a list that it is
        // growing.
        const QList<VEditorParagraph> copy = m_paragraphs;
        m_paragraphs += copy;
        return;
    }
    for (const VEditorParagraph &p : other.m_paragraphs)
        m_paragraphs.append(importParagraph(p, other));
}

void VEditorDocument::Move(VEditorDocument &other)
{
    if (&other == this)
        return;
    *this = std::move(other);
    // Nothing can be relied on in a document that was moved from, so it gets the default tables
    // again and is left without paragraphs.
    other = VEditorDocument();
    other.m_paragraphs.clear();
}

void VEditorDocument::Copy(const VEditorDocument &other)
{
    if (&other != this)
        *this = other;
}

VEditorPosition VEditorDocument::GetEnd() const
{
    if (m_paragraphs.isEmpty())
        return {};
    return {int(m_paragraphs.size()) - 1, m_paragraphs.last().GetLength()};
}

// With two paragraphs of lengths 5 and 3, {0, 9} becomes {0, 5} and {7, 0} becomes {1, 3}; a
// negative paragraph gives the default position. That is also the answer when there are no
// paragraphs, where it names none, so callers must test for an empty list themselves.
VEditorPosition VEditorDocument::Clamp(VEditorPosition p) const
{
    if (m_paragraphs.isEmpty())
        return {};
    if (p.paragraph < 0)
        return {};
    if (p.paragraph >= m_paragraphs.size())
        return GetEnd();
    p.offset = qBound(0, p.offset, m_paragraphs.at(p.paragraph).GetLength());
    return p;
}

QString VEditorDocument::GetText(VEditorPosition from, VEditorPosition to) const
{
    from = Clamp(from);
    to = Clamp(to);
    QString out;
    // An empty or reversed range gives no text.
    if (m_paragraphs.isEmpty() || to <= from)
        return out;
    for (int i = from.paragraph; i <= to.paragraph; ++i) {
        const VEditorParagraph &p = m_paragraphs.at(i);
        const int a = i == from.paragraph ? from.offset : 0;
        const int b = i == to.paragraph ? to.offset : p.GetLength();
        VEditorAppendPlainText(out, p.GetText(a, b), TextLines);
        // Line ends stand between paragraphs only, with none after the last.
        if (i != to.paragraph)
            out += QLatin1String("\r\n");
    }
    return out;
}

void VEditorDocument::WriteText(QString &out, int limit, int flag) const
{
    out.clear();
    const bool lines = flag & TextLines;
    // One block for the whole text: texts read in bulk (a price list's
    // descriptions) would otherwise grow it paragraph by paragraph.
    qsizetype size = 0;
    // The 2 leaves room for the line end of each paragraph.
    for (const VEditorParagraph &p : m_paragraphs)
        size += p.GetText().size() + 2;
    out.reserve(limit >= 0 ? qMin(size, qsizetype(limit) + 2) : size);
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        // Checked only between paragraphs, so a long one can take the text past the limit; the cut
        // at the end deals with the excess.
        if (limit >= 0 && out.size() >= limit)
            break;
        if (i > 0)
            out += lines ? QLatin1String("\r\n") : QLatin1String(" ");
        VEditorAppendPlainText(out, m_paragraphs.at(i).GetText(), flag);
    }
    // Nothing appended: a null text, as without the room made above.
    if (out.isEmpty())
        out = QString();
    if (limit >= 0)
        VEditorCutText(out, limit);
}

// Returns the place just after the inserted text, from which a caller can go on inserting.
VEditorPosition VEditorDocument::Insert(VEditorPosition position, const QString &text)
{
    if (text.isEmpty())
        return Clamp(position);
    if (m_paragraphs.isEmpty())
        m_paragraphs.append(VEditorParagraph(QString(), DefaultCharFormat()));
    position = Clamp(position);
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.remove(VEditorParagraph::ObjectMark);
    const QStringList lines = t.split(QLatin1Char('\n'));
    VEditorParagraph &p = m_paragraphs[position.paragraph];
    // An empty paragraph has no character to take a format from, so the format of its paragraph
    // mark is used.
    const VEditorCharFormat format = p.GetLength() == 0 ? p.GetMarkFormat() : p.GetInsertFormat(position.offset);
    if (lines.size() == 1) {
        p.InsertText(position.offset, lines.first(), format);
        return {position.paragraph, position.offset + int(lines.first().size())};
    }
    // The tail is split off before the first line is appended, so that line lands at the insertion
    // point. Inserting "X\nY" between "ab" and "cd" gives "abX" and "Ycd", and returns offset 1 in
    // the second.
    VEditorParagraph rest = p.Split(position.offset);
    p.AppendText(lines.first(), format);
    p.SetMarkFormat(format);
    int at = position.paragraph;
    for (int i = 1; i < lines.size() - 1; ++i) {
        VEditorParagraph mid(lines.at(i), format);
        mid.Format() = p.Format();
        mid.SetInTable(p.IsInTable());
        m_paragraphs.insert(++at, mid);
    }
    rest.InsertText(0, lines.last(), format);
    m_paragraphs.insert(++at, rest);
    return {at, int(lines.last().size())};
}

// The first inserted paragraph continues the one at the position, and the last takes over the text
// that followed it. Inserting A, B, C between "ab" and "cd" gives "abA", "B" and "Ccd".
VEditorPosition VEditorDocument::Insert(VEditorPosition position, const VEditorDocument &other)
{
    if (other.m_paragraphs.isEmpty())
        return Clamp(position);
    QList<VEditorParagraph> add;
    // All paragraphs are copied before anything here changes, so a document can also be inserted
    // into itself.
    for (const VEditorParagraph &p : other.m_paragraphs)
        add.append(importParagraph(p, other));
    if (m_paragraphs.isEmpty()) {
        m_paragraphs = add;
        return GetEnd();
    }
    position = Clamp(position);
    VEditorParagraph &p = m_paragraphs[position.paragraph];
    VEditorParagraph rest = p.Split(position.offset);
    if (add.size() == 1) {
        // Measured after the split and before the joins: the text before the position plus the
        // inserted text.
        const int end = p.GetLength() + add.first().GetLength();
        VEditorParagraph first = add.first();
        // The inserted text becomes part of an existing paragraph, so its own table, cell and row
        // marks are cleared before the join.
        first.SetInTable(false);
        first.SetCellEnd(false);
        first.SetRowEnd(false);
        p.Join(first);
        p.Join(rest);
        return {position.paragraph, end};
    }
    VEditorParagraph first = add.takeFirst();
    first.SetCellEnd(false);
    first.SetRowEnd(false);
    p.Join(first);
    VEditorParagraph last = add.takeLast();
    // Taken before the old tail is joined on, so the returned position lies between the inserted
    // text and that tail.
    const int end = last.GetLength();
    last.Join(rest);
    int at = position.paragraph;
    for (const VEditorParagraph &mid : std::as_const(add))
        m_paragraphs.insert(++at, mid);
    m_paragraphs.insert(++at, last);
    return {at, end};
}

// What remains of the first and last paragraphs becomes one paragraph. An empty or reversed range
// changes nothing.
void VEditorDocument::Remove(VEditorPosition from, VEditorPosition to)
{
    from = Clamp(from);
    to = Clamp(to);
    if (m_paragraphs.isEmpty() || to <= from)
        return;
    if (from.paragraph == to.paragraph) {
        m_paragraphs[from.paragraph].ReplaceText(from.offset, to.offset - from.offset, nullptr);
        return;
    }
    VEditorParagraph &first = m_paragraphs[from.paragraph];
    // The part split off is dropped: it is the removed text of the first paragraph.
    first.Split(from.offset);
    // The tail has to be saved before its paragraph is removed below. From paragraph 1 to 3, the
    // removal takes two paragraphs starting at 2.
    VEditorParagraph tail = m_paragraphs[to.paragraph].Split(to.offset);
    first.Join(tail);
    m_paragraphs.remove(from.paragraph + 1, to.paragraph - from.paragraph);
}

// The target loses its old text and gets this document's tables even when the range is empty. With
// the same tables, the copied font indexes need no translation. A target that is this document is
// left alone, since clearing it would destroy the source.
void VEditorDocument::CopyRange(VEditorPosition from, VEditorPosition to, VEditorDocument &target) const
{
    if (&target == this)
        return;
    target.m_paragraphs.clear();
    target.m_fonts = m_fonts;
    target.m_colors = m_colors;
    target.m_defaultFont = m_defaultFont;
    target.m_header = m_header;
    from = Clamp(from);
    to = Clamp(to);
    if (m_paragraphs.isEmpty() || to <= from)
        return;
    if (from.paragraph == to.paragraph) {
        // Split shortens the paragraph it is called on, so it works on copies and the source stays
        // whole.
        VEditorParagraph copy = m_paragraphs.at(from.paragraph);
        VEditorParagraph piece = copy.Split(from.offset);
        // The piece already starts at from, so the end is counted from there. Offsets 2 to 5 of
        // "abcdefg" give "cdefg" first, then "cde" after a split at 3.
        piece.Split(to.offset - from.offset);
        target.m_paragraphs.append(piece);
        return;
    }
    VEditorParagraph first = m_paragraphs.at(from.paragraph);
    target.m_paragraphs.append(first.Split(from.offset));
    for (int i = from.paragraph + 1; i < to.paragraph; ++i)
        target.m_paragraphs.append(m_paragraphs.at(i));
    VEditorParagraph last = m_paragraphs.at(to.paragraph);
    last.Split(to.offset);
    target.m_paragraphs.append(last);
}

void VEditorDocument::Extract(VEditorPosition from, VEditorPosition to, VEditorDocument &target)
{
    if (&target == this)
        return;
    // Copied before it is removed, while both positions still fit the text.
    CopyRange(from, to, target);
    Remove(from, to);
}

// Repeats the text so that it runs on without a paragraph break between copies. Zero or fewer
// times leaves no paragraphs.
void VEditorDocument::Repeat(int times)
{
    if (times <= 0) {
        m_paragraphs.clear();
        return;
    }
    if (times == 1 || m_paragraphs.isEmpty())
        return;
    if (m_paragraphs.size() == 1) {
        m_paragraphs.first().Repeat(times);
        return;
    }
    const QList<VEditorParagraph> once = m_paragraphs;
    const qsizetype n = once.size();
    // Each copy's first paragraph continues the last one of the copy before.
    VEditorParagraph joint = once.last();
    joint.Split(joint.GetLength());
    VEditorParagraph head = once.first();
    head.SetCellEnd(false);
    head.SetRowEnd(false);
    joint.Join(head);
    QList<VEditorParagraph> out;
    // Paragraphs A, B, C repeated twice give A, B, CA, B, C: each copy adds n - 1 paragraphs to
    // the first, here 1 + 2 * 2 = 5.
    out.reserve(1 + (n - 1) * times);
    out.append(once.first());
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            out.append(joint);
        for (qsizetype k = 1; k < n - 1; ++k)
            out.append(once.at(k));
    }
    out.append(once.last());
    m_paragraphs = std::move(out);
}

// Keeps the text before the position and gives the remainder to rest, which must be another
// document because it is cleared first. At the very end of the text, rest still gets one empty
// paragraph.
void VEditorDocument::Split(VEditorPosition position, VEditorDocument &rest)
{
    rest.m_paragraphs.clear();
    rest.m_fonts = m_fonts;
    rest.m_colors = m_colors;
    rest.m_defaultFont = m_defaultFont;
    rest.m_header = m_header;
    if (m_paragraphs.isEmpty())
        return;
    position = Clamp(position);
    VEditorParagraph tail = m_paragraphs[position.paragraph].Split(position.offset);
    rest.m_paragraphs.append(tail);
    rest.m_paragraphs += m_paragraphs.mid(position.paragraph + 1);
    m_paragraphs.resize(position.paragraph + 1);
}

// Searches from the key's position and never across a paragraph end, so an opening character
// without its closing one ends the search in that paragraph. In "{x {breve}" the key found runs
// from 3 to 10 with text "breve". The position stays at the key's start, so the caller has to skip
// or replace it before searching on.
int VEditorDocument::FindKey(QChar open, QChar close, VEditorKey &key) const
{
    VEditorPosition at = Clamp(key.m_position);
    for (int i = at.paragraph; i < m_paragraphs.size(); ++i) {
        const QString &t = m_paragraphs.at(i).GetText();
        qsizetype start = t.indexOf(open, i == at.paragraph ? at.offset : 0);
        while (start >= 0) {
            // The key is the innermost pair: a later opening character before
            // the closing one starts the key again.
            qsizetype j = start + 1;
            while (j < t.size() && t.at(j) != close) {
                if (t.at(j) == open)
                    start = j;
                ++j;
            }
            if (j >= t.size())
                break;
            key.m_start = {i, int(start)};
            key.m_end = {i, int(j) + 1};
            key.m_text = t.mid(start + 1, j - start - 1);
            key.m_position = key.m_start;
            return 1;
        }
    }
    // Placed at the end, so another search with the same key finds nothing. Start, end and text
    // keep their earlier values.
    key.m_position = GetEnd();
    return 0;
}

void VEditorDocument::ReplaceKey(VEditorKey &key, const QString *text)
{
    const VEditorPosition start = Clamp(key.m_start);
    // True only for a document without paragraphs, since Clamp otherwise gives one that exists.
    if (start.paragraph >= m_paragraphs.size()) {
        key.m_position = GetEnd();
        return;
    }
    VEditorParagraph &p = m_paragraphs[start.paragraph];
    // Limited to what the paragraph still holds, in case the text has changed since the key was
    // found.
    const int count = qBound(0, key.m_end.offset - start.offset, p.GetLength() - start.offset);
    // Read before the key is deleted, while its first character is still there.
    const VEditorCharFormat format = p.GetCharFormat(start.offset);
    p.ReplaceText(start.offset, count, nullptr);
    VEditorPosition end = start;
    if (text && !text->isEmpty()) {
        // The inserted text takes the key's own format, not its neighbour's.
        QString t = *text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'))) {
            t.remove(VEditorParagraph::ObjectMark);
            p.InsertText(start.offset, t, format);
            end.offset += int(t.size());
        } else {
            VEditorDocument piece;
            // Sharing the font table keeps the key's font index valid in the piece and spares
            // Insert the translation.
            piece.m_fonts = m_fonts;
            piece.m_paragraphs.clear();
            piece.Add(t);
            for (VEditorParagraph &q : piece.m_paragraphs) {
                q.SetCharFormat(0, q.GetLength(), format);
                q.SetMarkFormat(format);
            }
            end = Insert(start, piece);
        }
    }
    // The key shrinks to the spot behind the new text, so the next search does not look for keys
    // inside it. Replacing "{n}" in "Hi {n}!" with "Bob" resumes at offset 6, on the "!".
    key.m_start = key.m_end = end;
    key.m_text.clear();
    key.m_position = end;
}

// Works like the text form, but the inserted document keeps its own formats instead of taking the
// key's. Null text is what deletes a key; here an empty document does the same.
void VEditorDocument::ReplaceKey(VEditorKey &key, const VEditorDocument &other)
{
    const VEditorPosition start = Clamp(key.m_start);
    if (start.paragraph >= m_paragraphs.size()) {
        key.m_position = GetEnd();
        return;
    }
    VEditorParagraph &p = m_paragraphs[start.paragraph];
    const int count = qBound(0, key.m_end.offset - start.offset, p.GetLength() - start.offset);
    p.ReplaceText(start.offset, count, nullptr);
    const VEditorPosition end = Insert(start, other);
    key.m_start = key.m_end = end;
    key.m_text.clear();
    key.m_position = end;
}

// Adds to the indents of paragraphs from through to, both included. The numbers are limited to the
// existing paragraphs, and a reversed range does nothing. Negative amounts reduce an indent and
// may take it below zero.
void VEditorDocument::AddParagraphIndent(int left, int right, int from, int to)
{
    from = qMax(0, from);
    to = qMin(to, int(m_paragraphs.size()) - 1);
    for (int i = from; i <= to; ++i) {
        VEditorParaFormat &f = m_paragraphs[i].Format();
        f.leftIndent = qBound(-0x7FFFFF, f.leftIndent + left, 0x7FFFFF);
        f.rightIndent = qBound(-0x7FFFFF, f.rightIndent + right, 0x7FFFFF);
    }
}
