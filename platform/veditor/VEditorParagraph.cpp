/*
 * Keeps three stores of a paragraph in step: the text, the format runs whose lengths add up to the
 * text's length, and the objects, which are matched to the text by counting its 0 characters.
 * Changes to a range cut the runs at its borders with splitRunAt, alter or empty the whole runs in
 * between and finish with normalise, which merges equal neighbours again. Comparison goes member
 * by member, so this merged form also lets equal content compare equal. Positions are character
 * offsets, and an object takes two of them.
 */
#include "VEditorParagraph.h"

const int VEditorParagraph::s_ObjectTextSize = 2;
const QChar VEditorParagraph::ObjectMark = QChar(0);
const QChar VEditorParagraph::ObjectFiller = QChar(0xFFFC);
const QChar VEditorParagraph::LineBreak = QChar(0x0B);

// The format is kept for the paragraph mark too, so that a paragraph created with empty text,
// which has no runs, still has a format to give to text typed later.
VEditorParagraph::VEditorParagraph(const QString &text, const VEditorCharFormat &format)
    : m_markFormat(format)
{
    AppendText(text, format);
}

QString VEditorParagraph::GetText(int from, int to) const
{
    from = qBound(0, from, GetLength());
    to = qBound(from, to, GetLength());
    return m_text.mid(from, to - from);
}

// The number of marks before a position is also the index of the next object in m_objects. The
// position must not exceed the text's length, as the characters are read without a check.
int VEditorParagraph::objectIndexBefore(int position) const
{
    int n = 0;
    const QChar *p = m_text.constData();
    for (int i = 0; i < position; ++i)
        if (p[i] == ObjectMark)
            ++n;
    return n;
}

int VEditorParagraph::ObjectAt(int position) const
{
    if (position < 0 || position >= GetLength() || m_text.at(position) != ObjectMark)
        return -1;
    return objectIndexBefore(position);
}

// Makes a run border at position without changing any format; at an existing border or outside the
// text nothing happens. Example: runs of 5 and 3 cut at 7 become 5, 2 and 1.
void VEditorParagraph::splitRunAt(int position)
{
    int pos = 0;
    for (int i = 0; i < m_runs.size(); ++i) {
        Run &r = m_runs[i];
        if (position > pos && position < pos + r.length) {
            Run tail = r;
            tail.length = pos + r.length - position;
            // Must come before the insert, which may move the runs in memory and leave r dangling.
            r.length = position - pos;
            m_runs.insert(i + 1, tail);
            return;
        }
        pos += r.length;
    }
}

// Restores the rule that no run is empty and no two neighbours share a format. ReplaceText counts
// on the first half: it deletes runs by setting their length to 0.
void VEditorParagraph::normalise()
{
    QList<Run> out;
    out.reserve(m_runs.size());
    for (const Run &r : std::as_const(m_runs)) {
        if (r.length <= 0)
            continue;
        if (!out.isEmpty() && out.last().format == r.format)
            out.last().length += r.length;
        else
            out.append(r);
    }
    m_runs = std::move(out);
}

// A position at or past the end gets the last run's format; a paragraph without runs answers with
// its mark format.
VEditorCharFormat VEditorParagraph::GetCharFormat(int position) const
{
    int pos = 0;
    for (const Run &r : m_runs) {
        if (position < pos + r.length)
            return r.format;
        pos += r.length;
    }
    return m_runs.isEmpty() ? m_markFormat : m_runs.last().format;
}

VEditorCharFormat VEditorParagraph::GetInsertFormat(int position) const
{
    return GetCharFormat(position > 0 ? position - 1 : 0);
}

// Extends the last run when the format is the same, so the runs stay merged without a pass of
// normalise for each piece of text.
void VEditorParagraph::AppendText(QStringView text, const VEditorCharFormat &format)
{
    if (text.isEmpty())
        return;
    m_text += text;
    if (!m_runs.isEmpty() && m_runs.last().format == format)
        m_runs.last().length += int(text.size());
    else
        m_runs.append({int(text.size()), format});
}

void VEditorParagraph::AppendObject(const QByteArray &rtf, const VEditorCharFormat &format)
{
    // The object goes to the end of the list just as its mark goes to the end of the text, which
    // keeps the k-th mark on the k-th object.
    m_objects.append(rtf);
    QString mark(s_ObjectTextSize, ObjectFiller);
    mark[0] = ObjectMark;
    AppendText(mark, format);
}

void VEditorParagraph::InsertText(int position, const QString &text, const VEditorCharFormat &format)
{
    position = qBound(0, position, GetLength());
    if (text.isEmpty())
        return;
    splitRunAt(position);
    // After the split a run border lies at position, so the loop stops exactly at the run that
    // starts there, or behind the last one.
    int pos = 0, i = 0;
    while (i < m_runs.size() && pos < position)
        pos += m_runs[i++].length;
    m_runs.insert(i, Run{int(text.size()), format});
    m_text.insert(position, text);
    normalise();
}

bool VEditorParagraph::ReplaceText(int position, int count, const QString *text)
{
    // Written as a subtraction so that a huge count cannot overflow position + count.
    if (position < 0 || count < 0 || position > GetLength() || count > GetLength() - position)
        return false;
    // Taken before anything is removed: at position 0 the format comes from the first character,
    // which may be among those deleted.
    const VEditorCharFormat format = position > 0 || GetLength() == 0 ? GetInsertFormat(position)
                                                                       : GetCharFormat(0);
    if (count > 0) {
        // Objects inside the range leave with their marks.
        const int first = objectIndexBefore(position);
        // Marks are counted while they are still in the text; once it is cut, the objects to drop
        // could no longer be found.
        const int inside = objectIndexBefore(position + count) - first;
        m_objects.remove(first, inside);
        splitRunAt(position);
        splitRunAt(position + count);
        int pos = 0;
        for (Run &r : m_runs) {
            // pos moves on by the old length even for emptied runs, so later runs are still
            // compared at their old places.
            if (pos >= position && pos < position + count) {
                pos += r.length;
                r.length = 0;
            } else {
                pos += r.length;
            }
        }
        m_text.remove(position, count);
        normalise();
    }
    if (text && !text->isEmpty()) {
        // Text inserted here holds no object marks and no paragraph breaks.
        QString clean = *text;
        // Dropping '\r' first makes "\r\n" a single line break instead of two.
        clean.remove(QLatin1Char('\r'));
        clean.replace(QLatin1Char('\n'), LineBreak);
        clean.replace(ObjectMark, QLatin1Char(' '));
        InsertText(position, clean, format);
    }
    return true;
}

void VEditorParagraph::SetCharFormat(int from, int to, const VEditorCharFormat &format)
{
    ChangeCharFormat(from, to, [&](VEditorCharFormat &f) { f = format; });
}

VEditorParagraph VEditorParagraph::Split(int position)
{
    position = qBound(0, position, GetLength());
    VEditorParagraph rest;
    rest.m_format = m_format;
    rest.m_inTable = m_inTable;
    rest.m_cellEnd = m_cellEnd;
    rest.m_rowEnd = m_rowEnd;
    rest.m_row = m_row;
    rest.m_markFormat = m_markFormat;
    // The cell and row ends belong to the last piece, so only rest keeps them; both halves stay in
    // the table.
    m_cellEnd = m_rowEnd = false;
    m_row = {};

    // Has to be counted before the text is cut, since it reads the marks in it.
    const int firstObject = objectIndexBefore(position);
    rest.m_objects = m_objects.mid(firstObject);
    m_objects.resize(firstObject);

    splitRunAt(position);
    int pos = 0, i = 0;
    while (i < m_runs.size() && pos < position)
        pos += m_runs[i++].length;
    rest.m_runs = m_runs.mid(i);
    m_runs.resize(i);
    rest.m_text = m_text.mid(position);
    m_text.truncate(position);
    // The first half now ends in other text, so its mark takes that text's format. Cut at 0 it has
    // no runs and keeps the old mark format.
    if (!m_runs.isEmpty())
        m_markFormat = m_runs.last().format;
    return rest;
}

void VEditorParagraph::Repeat(int times)
{
    if (times <= 1)
        return;
    // Copies of the first round are needed, because appending the growing lists to themselves
    // would double them each time. A single run of 3 characters repeated 4 times ends as one run
    // of 12 after normalise.
    const QList<Run> runs = m_runs;
    const QList<QByteArray> objects = m_objects;
    m_text = m_text.repeated(times);
    m_runs.reserve(runs.size() * times);
    m_objects.reserve(objects.size() * times);
    for (int i = 1; i < times; ++i) {
        m_runs += runs;
        m_objects += objects;
    }
    normalise();
}

// Text, runs and objects are appended in the same order, so marks and objects still match;
// normalise merges the two runs at the seam if their formats agree.
void VEditorParagraph::Join(const VEditorParagraph &other)
{
    m_text += other.m_text;
    m_runs += other.m_runs;
    m_objects += other.m_objects;
    m_markFormat = other.m_markFormat;
    m_cellEnd = other.m_cellEnd;
    m_rowEnd = other.m_rowEnd;
    m_row = other.m_row;
    normalise();
}
