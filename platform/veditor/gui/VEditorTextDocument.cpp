/*
 * Converts between the editor's document model and QTextDocument in both directions. Writer turns
 * paragraphs and table rows into blocks and tables, and Reader walks the frames to rebuild them.
 * What Qt cannot show, such as font tables, tab leaders and row definitions, travels in custom
 * format properties beside the visible values. On the way back a stored line spacing, tab list or
 * underline kind counts only while it still matches what Qt shows, so edits win over stale data.
 * CharFormat and BlockFormat use the same conversions to build partial formats from dialog infos.
 */
#include "VEditorTextDocument.h"
#include "VEditorDocument.h"
#include "VEditorFontInfo.h"
#include "VEditorParagraphInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Properties that carry what QTextDocument cannot show.
enum Property {
    PDocument = QTextFormat::UserProperty + 0x5600, // root frame: font and colour tables, header groups
    PFontIndex,                                    // char: index into the font table
    PUnderline,                                    // char: underline kind of the model
    PObject,                                       // char: RTF of an embedded object
    PTabs,                                         // block: tab stops with kinds and leaders
    PLineSpacing,                                  // block: RTF line spacing
    PLineMultiple,                                 // block: line spacing is a multiple
    PPara,                                         // block: made for a paragraph (while building)
    PPhantom,                                      // block: stands for no paragraph
    PRowDef,                                       // first cell of a row: the row definition
    PMark,                                         // block: mark format where the cell's format stands
};

// Lengths: twips in the model, logical pixels (96 per inch) in Qt.
constexpr double kTwipsPerPixel = 15.0;
// An inch is 1440 twips or 96 pixels, hence 15 twips a pixel: 720 twips become 48 pixels.
qreal toPixels(int twips) { return twips / kTwipsPerPixel; }
// Rounding, not truncation, brings a twip count back unchanged after the division by 15 in
// toPixels.
int toTwips(qreal pixels) { return qRound(pixels * kTwipsPerPixel); }

QColor toQColor(VEditorColor c) { return QColor(VEditorRed(c), VEditorGreen(c), VEditorBlue(c)); }
VEditorColor fromBrush(const QBrush &brush)
{
    // No brush stands for the automatic colour, the counterpart of leaving the brush unset in
    // toQt.
    if (brush.style() == Qt::NoBrush)
        return VEditorColorAuto;
    const QColor c = brush.color();
    return VEditorRgb(c.red(), c.green(), c.blue());
}

// Serialises the document-wide tables into one byte array that fits into a format property. The
// order and integer widths must match unpackDocument exactly, as the stream carries no field
// names; each table is preceded by its count.
QByteArray packDocument(const VEditorDocument &doc)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(doc.GetFonts().size());
    for (const VEditorFont &f : doc.GetFonts())
        s << f.name << qint32(f.family) << qint32(f.charset) << qint32(f.pitch);
    s << qint32(doc.GetDefaultFont());
    s << qint32(doc.GetColors().size());
    for (VEditorColor c : doc.GetColors())
        s << quint32(c);
    s << doc.GetHeaderGroups();
    return out;
}

// Reads what packDocument wrote. The tables are collected in locals and handed over after the last
// read succeeded, so empty or truncated bytes leave doc as it was.
void unpackDocument(const QByteArray &bytes, VEditorDocument &doc)
{
    QDataStream s(bytes);
    qint32 n = 0;
    s >> n;
    QList<VEditorFont> fonts;
    // The status check ends the loop as soon as the data runs out, whatever count was read.
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        VEditorFont f;
        qint32 family = 0, charset = 0, pitch = 0;
        s >> f.name >> family >> charset >> pitch;
        f.family = family;
        f.charset = charset;
        f.pitch = pitch;
        fonts.append(f);
    }
    qint32 defaultFont = 0;
    s >> defaultFont;
    s >> n;
    QList<VEditorColor> colors;
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        quint32 c = 0;
        s >> c;
        colors.append(c);
    }
    QList<QByteArray> header;
    s >> header;
    if (s.status() != QDataStream::Ok)
        return;
    doc.SetFonts(fonts, defaultFont);
    doc.SetColors(colors);
    doc.SetHeaderGroups(header);
}

QByteArray packTabs(const QList<VEditorTab> &tabs)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(tabs.size());
    for (const VEditorTab &t : tabs)
        s << qint32(t.position) << qint32(t.kind) << qint32(t.leader);
    return out;
}

// Counterpart of packTabs. Empty bytes, as from a block without the property, read as a count of 0
// and give an empty list.
QList<VEditorTab> unpackTabs(const QByteArray &bytes)
{
    QDataStream s(bytes);
    qint32 n = 0;
    s >> n;
    QList<VEditorTab> tabs;
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint32 p = 0, k = 0, l = 0;
        s >> p >> k >> l;
        tabs.append({p, k, l});
    }
    return tabs;
}

// The cell count comes last among the row's own values, right before the cells; unpackRow depends
// on this order.
QByteArray packRow(const VEditorTableRow &row)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(row.gap) << qint32(row.left) << qint32(row.alignment) << row.extra << qint32(row.cells.size());
    for (const VEditorTableCell &c : row.cells)
        s << qint32(c.right) << quint32(c.background) << c.extra;
    return out;
}

// Returns false and leaves row alone when the bytes are empty or cut short, which tells readTable
// to start from a default row.
bool unpackRow(const QByteArray &bytes, VEditorTableRow &row)
{
    QDataStream s(bytes);
    qint32 gap = 0, left = 0, alignment = 0, n = 0;
    QByteArray extra;
    s >> gap >> left >> alignment >> extra >> n;
    VEditorTableRow r{gap, left, alignment, extra, {}};
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint32 right = 0;
        quint32 background = 0;
        QByteArray cellExtra;
        s >> right >> background >> cellExtra;
        r.cells.append({right, background, cellExtra});
    }
    if (s.status() != QDataStream::Ok)
        return false;
    row = r;
    return true;
}

// --- character formats ---

QTextCharFormat::UnderlineStyle underlineStyle(int kind)
{
    // Kinds other than none and dotted are drawn as a single line. Several kinds can thus share
    // one style, so toQt stores the exact kind in PUnderline.
    switch (kind) {
    case VEditorCharFormat::UnderlineNone: return QTextCharFormat::NoUnderline;
    case VEditorCharFormat::UnderlineDotted: return QTextCharFormat::DotLine;
    default: return QTextCharFormat::SingleUnderline;
    }
}

// Sets the visible attributes and, next to them, the model values that Qt cannot express. Fonts
// are looked up in doc, so the format's index must belong to that document's table.
QTextCharFormat toQt(const VEditorCharFormat &f, const VEditorDocument &doc)
{
    QTextCharFormat q;
    // An index outside the table sets no family, but it is still stored below and can be read
    // back.
    if (f.font >= 0 && f.font < doc.GetFonts().size())
        q.setFontFamilies(QStringList{doc.GetFonts().at(f.font).name});
    q.setProperty(PFontIndex, f.font);
    // Sizes are half points in the model: 24 is shown as 12 pt.
    q.setFontPointSize(f.size / 2.0);
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setUnderlineStyle(underlineStyle(f.underline));
    q.setProperty(PUnderline, f.underline);
    q.setFontStrikeOut(f.strike);
    q.setVerticalAlignment(f.vertical == VEditorCharFormat::Superscript ? QTextCharFormat::AlignSuperScript
                           : f.vertical == VEditorCharFormat::Subscript ? QTextCharFormat::AlignSubScript
                                                                        : QTextCharFormat::AlignNormal);
    // An automatic colour leaves the property unset, which fromQt reads back as automatic.
    if (f.color != VEditorColorAuto)
        q.setForeground(toQColor(f.color));
    if (f.highlight != VEditorColorAuto)
        q.setBackground(toQColor(f.highlight));
    return q;
}

// Finds the model's font index for a Qt format. The name shown decides, and the stored index is a
// hint that must still agree with it. The document is not const because an unmatched name goes to
// AddFontNamed.
int fontIndexOf(const QTextCharFormat &q, VEditorDocument &doc)
{
    const QString name = q.fontFamilies().toStringList().value(0);
    const QList<VEditorFont> &fonts = doc.GetFonts();
    const bool stored = q.hasProperty(PFontIndex);
    const int index = q.intProperty(PFontIndex);
    // Without a family name there is nothing to compare, so a stored index is returned unchecked,
    // even one outside the table.
    if (name.isEmpty())
        return stored ? index : doc.GetDefaultFont();
    // Changing the face of existing text can leave the old index behind. Comparing names detects
    // that, and it also keeps the right entry when two fonts in the table share a name.
    if (stored && index >= 0 && index < fonts.size() && fonts.at(index).name == name)
        return index;
    return doc.AddFontNamed(name);
}

VEditorCharFormat fromQt(const QTextCharFormat &q, VEditorDocument &doc)
{
    VEditorCharFormat f;
    f.font = fontIndexOf(q, doc);
    // A format without a point size keeps the model's default size.
    if (q.fontPointSize() > 0)
        f.size = qRound(q.fontPointSize() * 2);
    // Medium itself does not count as bold; heavier weights such as DemiBold do.
    f.bold = q.fontWeight() > QFont::Medium;
    f.italic = q.fontItalic();
    const QTextCharFormat::UnderlineStyle style = q.underlineStyle();
    if (style != QTextCharFormat::NoUnderline) {
        const int stored = q.hasProperty(PUnderline) ? q.intProperty(PUnderline) : VEditorCharFormat::UnderlineNone;
        // The stored kind holds only while it still draws as the current style. If the text was
        // switched from a single to a dotted line, the old kind no longer fits and the style
        // decides.
        if (stored != VEditorCharFormat::UnderlineNone && underlineStyle(stored) == style)
            f.underline = stored;
        else
            f.underline = style == QTextCharFormat::DotLine ? VEditorCharFormat::UnderlineDotted
                                                             : VEditorCharFormat::UnderlineSingle;
    }
    f.strike = q.fontStrikeOut();
    switch (q.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: f.vertical = VEditorCharFormat::Superscript; break;
    case QTextCharFormat::AlignSubScript: f.vertical = VEditorCharFormat::Subscript; break;
    default: break;
    }
    f.color = q.hasProperty(QTextFormat::ForegroundBrush) ? fromBrush(q.foreground()) : VEditorColorAuto;
    f.highlight = q.hasProperty(QTextFormat::BackgroundBrush) ? fromBrush(q.background()) : VEditorColorAuto;
    return f;
}

// --- paragraph formats ---

struct LineHeight {
    // The defaults describe single spacing, the same result lineHeightOf gives for a spacing of 0.
    int type = QTextBlockFormat::SingleHeight;
    qreal value = 0;
    // Exact comparison of the value works here because fromQt recomputes it with the same
    // arithmetic that produced the stored height.
    bool operator==(const LineHeight &) const = default;
};

// Sign and flag choose the meaning of the spacing. With multiple set, 240 is one line, so 360
// gives 150 percent. Without it, 300 means at least 20 pixels. A negative value is an exact
// height, so -240 gives 16 pixels whatever the flag says.
LineHeight lineHeightOf(int spacing, bool multiple)
{
    if (spacing > 0 && multiple)
        return {QTextBlockFormat::ProportionalHeight, spacing * 100.0 / 240.0};
    if (spacing > 0)
        return {QTextBlockFormat::MinimumHeight, toPixels(spacing)};
    if (spacing < 0)
        return {QTextBlockFormat::FixedHeight, toPixels(-spacing)};
    return {};
}

// Qt's tab has no leader, so that part is dropped here and survives through PTabs alone.
QList<QTextOption::Tab> qtTabs(const QList<VEditorTab> &tabs)
{
    QList<QTextOption::Tab> out;
    for (const VEditorTab &t : tabs) {
        switch (t.kind) {
        case VEditorTab::Center: out.append(QTextOption::Tab(toPixels(t.position), QTextOption::CenterTab)); break;
        case VEditorTab::Right: out.append(QTextOption::Tab(toPixels(t.position), QTextOption::RightTab)); break;
        case VEditorTab::Decimal:
            // Decimal tabs align on a comma.
            out.append(QTextOption::Tab(toPixels(t.position), QTextOption::DelimiterTab, QLatin1Char(',')));
            break;
        default: out.append(QTextOption::Tab(toPixels(t.position), QTextOption::LeftTab)); break;
        }
    }
    return out;
}

// Writes the visible layout plus the raw spacing and tabs, from which fromQt can restore values
// that the visible layout cannot carry.
QTextBlockFormat toQt(const VEditorParaFormat &f)
{
    QTextBlockFormat b;
    switch (f.alignment) {
    case VEditorParaFormat::Center: b.setAlignment(Qt::AlignHCenter); break;
    case VEditorParaFormat::Right: b.setAlignment(Qt::AlignRight); break;
    case VEditorParaFormat::Justify: b.setAlignment(Qt::AlignJustify); break;
    default: b.setAlignment(Qt::AlignLeft); break;
    }
    b.setLeftMargin(toPixels(f.leftIndent));
    b.setRightMargin(toPixels(f.rightIndent));
    b.setTextIndent(toPixels(f.firstIndent));
    b.setTopMargin(toPixels(f.spaceBefore));
    b.setBottomMargin(toPixels(f.spaceAfter));
    const LineHeight h = lineHeightOf(f.lineSpacing, f.lineMultiple);
    b.setLineHeight(h.value, h.type);
    b.setProperty(PLineSpacing, f.lineSpacing);
    b.setProperty(PLineMultiple, f.lineMultiple);
    b.setTabPositions(qtTabs(f.tabs));
    b.setProperty(PTabs, packTabs(f.tabs));
    if (f.background != VEditorColorAuto)
        b.setBackground(toQColor(f.background));
    return b;
}

VEditorParaFormat fromQt(const QTextBlockFormat &b)
{
    VEditorParaFormat f;
    // Drops the vertical flags. Left and unset alignment fall through the tests below and keep the
    // model's default.
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        f.alignment = VEditorParaFormat::Center;
    else if (a & Qt::AlignJustify)
        f.alignment = VEditorParaFormat::Justify;
    else if (a & Qt::AlignRight)
        f.alignment = VEditorParaFormat::Right;
    f.leftIndent = toTwips(b.leftMargin());
    f.rightIndent = toTwips(b.rightMargin());
    f.firstIndent = toTwips(b.textIndent());
    f.spaceBefore = toTwips(b.topMargin());
    f.spaceAfter = toTwips(b.bottomMargin());

    const LineHeight shown{b.lineHeightType(), b.lineHeight()};
    const int storedSpacing = b.intProperty(PLineSpacing);
    const bool storedMultiple = b.boolProperty(PLineMultiple);
    // The raw values are used if they still produce the height shown. Otherwise the height was
    // changed in Qt, and the branches below derive the spacing from it.
    if (b.hasProperty(PLineSpacing) && lineHeightOf(storedSpacing, storedMultiple) == shown) {
        f.lineSpacing = storedSpacing;
        f.lineMultiple = storedMultiple;
    } else if (shown.type == QTextBlockFormat::ProportionalHeight) {
        // Inverse of the proportional case: 150 percent becomes 360.
        f.lineSpacing = qRound(shown.value * 240.0 / 100.0);
        f.lineMultiple = true;
    } else if (shown.type == QTextBlockFormat::MinimumHeight) {
        f.lineSpacing = toTwips(shown.value);
    } else if (shown.type == QTextBlockFormat::FixedHeight) {
        // The minus sign marks an exact height in the model.
        f.lineSpacing = -toTwips(shown.value);
    }

    const QList<VEditorTab> stored = unpackTabs(b.property(PTabs).toByteArray());
    const QList<QTextOption::Tab> shownTabs = b.tabPositions();
    // Same rule as for line spacing: an unchanged list brings the stored tabs back with their
    // leaders. A block with neither stored nor visible tabs also matches and yields an empty list.
    if (qtTabs(stored) == shownTabs) {
        f.tabs = stored;
    } else {
        // Changed tabs are rebuilt from what Qt shows, and their leader stays at the model's
        // default.
        for (const QTextOption::Tab &t : shownTabs) {
            VEditorTab tab;
            tab.position = toTwips(t.position);
            tab.kind = t.type == QTextOption::CenterTab  ? VEditorTab::Center
                       : t.type == QTextOption::RightTab ? VEditorTab::Right
                       : t.type == QTextOption::DelimiterTab ? VEditorTab::Decimal
                                                             : VEditorTab::Left;
            f.tabs.append(tab);
        }
    }
    f.background = b.hasProperty(QTextFormat::BackgroundBrush) ? fromBrush(b.background()) : VEditorColorAuto;
    return f;
}

// --- writing ---

class Writer {
public:
    // Keeps references to both documents, so neither may go away before Write is done. The cursor
    // starts in the one empty block of a cleared target.
    Writer(const VEditorDocument &doc, QTextDocument &target) : m_doc(doc), m_target(target), m_cursor(&target) {}

    // Walks the paragraphs once. Plain ones are written singly, while writeTable consumes a whole
    // run of table paragraphs and returns the index to go on from.
    void Write()
    {
        const QList<VEditorParagraph> &ps = m_doc.GetParagraphs();
        int i = 0;
        while (i < ps.size()) {
            if (ps.at(i).IsInTable())
                i = writeTable(i);
            else
                writeParagraph(ps.at(i++));
        }
        // Has to come last, because it treats blocks that are still untagged as belonging to no
        // paragraph.
        markPhantoms();
    }

private:
    QTextBlockFormat blockFormat(const VEditorParagraph &p) const
    {
        QTextBlockFormat b = toQt(p.Format());
        // Tags the block as made from a paragraph, to tell it from blocks that Qt adds itself,
        // such as the one behind a table.
        b.setProperty(PPara, true);
        return b;
    }

    void writeParagraph(const VEditorParagraph &p)
    {
        // An empty block already waits at the start of the document and after a table. The
        // paragraph takes it over instead of inserting another, which would leave a blank line in
        // front.
        if (m_blockUsed) {
            m_cursor.insertBlock(blockFormat(p), toQt(p.GetMarkFormat(), m_doc));
        } else {
            m_cursor.setBlockFormat(blockFormat(p));
            m_cursor.setBlockCharFormat(toQt(p.GetMarkFormat(), m_doc));
            m_blockUsed = true;
        }
        writeText(m_cursor, p);
    }

    // Inserts the text run by run, collecting plain characters in a chunk and flushing it before
    // an object and at the end of the run. The object counter runs across the runs, as the objects
    // are stored in text order.
    void writeText(QTextCursor &cursor, const VEditorParagraph &p) const
    {
        const QString &text = p.GetText();
        int pos = 0;
        int object = 0;
        for (const VEditorParagraph::Run &run : p.GetRuns()) {
            const QTextCharFormat format = toQt(run.format, m_doc);
            QString chunk;
            // A run that claims more characters than the text has is cut at the end of the text.
            const int end = qMin(pos + run.length, int(text.size()));
            for (; pos < end; ++pos) {
                const QChar ch = text.at(pos);
                if (ch == VEditorParagraph::ObjectMark) {
                    if (!chunk.isEmpty())
                        cursor.insertText(chunk, format);
                    chunk.clear();
                    QTextCharFormat objectFormat = format;
                    // If there are more marks than stored objects, value() supplies an empty array
                    // instead of failing.
                    objectFormat.setProperty(PObject, p.GetObjects().value(object++));
                    cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
                    // The placeholders of the object take no room in Qt.
                    while (pos + 1 < end && text.at(pos + 1) == VEditorParagraph::ObjectFiller)
                        ++pos;
                } else {
                    // A break within a paragraph becomes Qt's line separator, since a newline
                    // would start a new block. Reader maps it back.
                    chunk += ch == VEditorParagraph::LineBreak ? QChar(QChar::LineSeparator) : ch;
                }
            }
            if (!chunk.isEmpty())
                cursor.insertText(chunk, format);
        }
    }

    using Cell = QList<int>;
    using Row = QList<Cell>;

    // Writes the table that starts at the given paragraph and returns the index of the first
    // paragraph behind it. Paragraph indexes are first grouped into cells and rows, as Qt needs
    // the table's size before anything can be filled in.
    int writeTable(int first)
    {
        const QList<VEditorParagraph> &ps = m_doc.GetParagraphs();
        QList<Row> rows;
        Row row;
        Cell cell;
        int i = first;
        for (; i < ps.size() && ps.at(i).IsInTable(); ++i) {
            cell.append(i);
            // A row end also closes the cell it stands in, whether or not that paragraph is marked
            // as a cell end.
            if (ps.at(i).IsCellEnd() || ps.at(i).IsRowEnd()) {
                row.append(cell);
                cell.clear();
            }
            if (ps.at(i).IsRowEnd()) {
                rows.append(row);
                row.clear();
            }
        }
        // A table that breaks off without a closing mark still keeps its last cell and row.
        if (!cell.isEmpty())
            row.append(cell);
        if (!row.isEmpty())
            rows.append(row);

        int columns = 0;
        for (const Row &r : rows)
            columns = qMax(columns, int(r.size()));

        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
        tf.setCellSpacing(0);
        // Column widths belong to the whole table in Qt, so the first row supplies them, provided
        // it defines exactly as many cells as the widest row has.
        const VEditorTableRow *def = rowDefinition(rows.first());
        if (def && def->cells.size() == columns) {
            QList<QTextLength> widths;
            int left = def->left;
            for (const VEditorTableCell &c : def->cells) {
                // Cells store their right edge, so a width is the distance to the previous edge.
                // From a left of 0, edges at 1440 and 3600 give 96 and 144 pixels. An edge that
                // runs backwards counts as width 0.
                widths.append(QTextLength(QTextLength::FixedLength, toPixels(qMax(c.right - left, 0))));
                left = c.right;
            }
            tf.setColumnWidthConstraints(widths);
        }
        QTextTable *table = m_cursor.insertTable(int(rows.size()), columns, tf);
        for (int r = 0; r < rows.size(); ++r) {
            const Row &cells = rows.at(r);
            // In a shorter row the last cell is stretched over the missing columns: with 2 cells
            // in 4 columns, the cell at column 1 spans 3.
            if (cells.size() < columns)
                table->mergeCells(r, int(cells.size()) - 1, 1, columns - int(cells.size()) + 1);
            const VEditorTableRow *rowDef = rowDefinition(cells);
            for (int c = 0; c < cells.size(); ++c) {
                QTextTableCell tc = table->cellAt(r, c);
                QTextTableCellFormat cf = tc.format().toTableCellFormat();
                if (rowDef && c < rowDef->cells.size() && rowDef->cells.at(c).background != VEditorColorAuto)
                    cf.setBackground(toQColor(rowDef->cells.at(c).background));
                // Qt has no format for a row, so the definition rides in its first cell, where
                // readTable looks for it.
                if (c == 0 && rowDef)
                    cf.setProperty(PRowDef, packRow(*rowDef));
                tc.setFormat(cf);
                QTextCursor cc = tc.firstCursorPosition();
                bool used = false;
                for (int index : cells.at(c)) {
                    const VEditorParagraph &p = ps.at(index);
                    if (used) {
                        cc.insertBlock(blockFormat(p), toQt(p.GetMarkFormat(), m_doc));
                    } else {
                        // The first block's own character format is the
                        // cell's format: its mark format rides in the block.
                        QTextBlockFormat b = blockFormat(p);
                        b.setProperty(PMark, QTextFormat(toQt(p.GetMarkFormat(), m_doc)));
                        cc.setBlockFormat(b);
                        used = true;
                    }
                    writeText(cc, p);
                }
            }
        }
        // Leaves the last cell for the block that Qt keeps behind a table.
        m_cursor.movePosition(QTextCursor::End);
        m_blockUsed = false; // the block after the table belongs to no paragraph yet
        return i;
    }

    // The definition hangs on the row's last paragraph. The result is null for a final row that
    // was never closed. Rows and cells passed in must not be empty, which the grouping in
    // writeTable ensures.
    const VEditorTableRow *rowDefinition(const Row &row) const
    {
        const VEditorParagraph &last = m_doc.GetParagraph(row.last().last());
        return last.IsRowEnd() ? &last.GetRow() : nullptr;
    }

    void markPhantoms()
    {
        // Visits the blocks inside table cells too, not just those at the top level.
        for (QTextBlock b = m_target.begin(); b.isValid(); b = b.next()) {
            QTextBlockFormat f = b.blockFormat();
            if (f.hasProperty(PPara))
                f.clearProperty(PPara);
            else
                f.setProperty(PPhantom, true);
            QTextCursor(b).setBlockFormat(f);
        }
    }

    const VEditorDocument &m_doc;
    QTextDocument &m_target;
    QTextCursor m_cursor;
    bool m_blockUsed = false;
};

// --- reading ---

class Reader {
public:
    explicit Reader(VEditorDocument &doc) : m_doc(doc) {}

    // Appends the frame's content to the document in reading order. Tables are rebuilt as rows,
    // while other nested frames are entered recursively and lose their frame.
    void ReadFrame(QTextFrame *frame)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child))
                    readTable(table);
                else
                    ReadFrame(child);
            } else {
                const QTextBlock b = it.currentBlock();
                // The length includes the block separator, so 1 means empty. A phantom the user
                // has typed into is longer and is read as a real paragraph.
                if (b.blockFormat().boolProperty(PPhantom) && b.length() <= 1)
                    continue;
                m_doc.AddParagraph(paragraph(b));
            }
        }
    }

private:
    // Rebuilds one paragraph from a block. The mark format comes from the block's character
    // format, except in the first block of a cell, where Qt uses that place for the cell's own
    // format. There it is taken from PMark, or from the document's default if the block has none.
    VEditorParagraph paragraph(const QTextBlock &b, bool firstInCell = false)
    {
        VEditorParagraph p;
        p.Format() = fromQt(b.blockFormat());
        if (!firstInCell)
            p.SetMarkFormat(fromQt(b.charFormat(), m_doc));
        else if (b.blockFormat().hasProperty(PMark))
            p.SetMarkFormat(fromQt(b.blockFormat().property(PMark).value<QTextFormat>().toCharFormat(), m_doc));
        else
            p.SetMarkFormat(m_doc.DefaultCharFormat());
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat q = fragment.charFormat();
            // This can extend the document's font table, which is why the model is filled while
            // reading.
            const VEditorCharFormat f = fromQt(q, m_doc);
            const bool object = q.hasProperty(PObject);
            QString chunk;
            // Qt joins neighbouring text of equal format into one fragment, so two identical
            // objects in a row may arrive together. Going character by character gives each its
            // own entry.
            for (QChar ch : fragment.text()) {
                if (object && ch == QChar::ObjectReplacementCharacter) {
                    // Flushes the text in front of the object first, to keep the order.
                    p.AppendText(chunk, f);
                    chunk.clear();
                    p.AppendObject(q.property(PObject).toByteArray(), f);
                } else {
                    chunk += ch == QChar(QChar::LineSeparator) ? VEditorParagraph::LineBreak : ch;
                }
            }
            p.AppendText(chunk, f);
        }
        return p;
    }

    // The blocks of a cell, nested frames flattened into it.
    void cellBlocks(QTextFrame::iterator it, QList<QTextBlock> &blocks)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame())
                cellBlocks(child->begin(), blocks);
            else
                blocks.append(it.currentBlock());
        }
    }

    // Turns each table row back into paragraphs, with the row definition attached to the last one.
    // The stored definition is fitted to the cells now present, because columns may have been
    // added, removed or merged since it was written.
    void readTable(QTextTable *table)
    {
        for (int r = 0; r < table->rows(); ++r) {
            QList<QTextTableCell> cells;
            for (int c = 0; c < table->columns();) {
                const QTextTableCell cell = table->cellAt(r, c);
                // A cell reaching down from a row above is reported here as well; it belongs to
                // the row where it starts.
                if (cell.row() == r)
                    cells.append(cell);
                // Stepping by the span visits a merged cell once. The minimum of 1 guarantees
                // progress.
                c += qMax(1, cell.columnSpan());
            }
            // A row covered completely by cells from above has nothing of its own to write.
            if (cells.isEmpty())
                continue;
            VEditorTableRow def;
            const QTextTableCellFormat first = cells.first().format().toTableCellFormat();
            // A row whose first cell carries no definition, for instance one newly inserted,
            // starts from a default one.
            if (!unpackRow(first.property(PRowDef).toByteArray(), def))
                def = VEditorTableRow();
            while (def.cells.size() > cells.size())
                def.cells.removeLast();
            // Added cells become one inch (1440 twips) wide: after a right edge of 2880 the next
            // lies at 4320. An empty definition starts from the row's left edge.
            while (def.cells.size() < cells.size())
                def.cells.append({(def.cells.isEmpty() ? def.left : def.cells.last().right) + 1440, VEditorColorAuto, {}});
            for (int c = 0; c < cells.size(); ++c) {
                const QTextTableCellFormat cf = cells.at(c).format().toTableCellFormat();
                // The background shown replaces the stored one, so colour changes made in Qt reach
                // the model.
                def.cells[c].background =
                    cf.hasProperty(QTextFormat::BackgroundBrush) ? fromBrush(cf.background()) : VEditorColorAuto;
            }
            for (int c = 0; c < cells.size(); ++c) {
                QList<QTextBlock> blocks;
                cellBlocks(cells.at(c).begin(), blocks);
                for (int k = 0; k < blocks.size(); ++k) {
                    VEditorParagraph p = paragraph(blocks.at(k), k == 0);
                    p.SetInTable(true);
                    // The last paragraph of a cell closes it, and that of the last cell closes the
                    // row too. writeTable relies on these marks when it groups the paragraphs
                    // again.
                    if (k == blocks.size() - 1) {
                        p.SetCellEnd(true);
                        if (c == cells.size() - 1)
                            p.SetRowEnd(true, def);
                    }
                    m_doc.AddParagraph(p);
                }
            }
        }
    }

    VEditorDocument &m_doc;
};

} // namespace

// Replaces the target's content with the document. The root frame receives the packed tables, the
// default font is set, and Writer then fills in the text.
void VEditorTextDocument::ToTextDocument(const VEditorDocument &document, QTextDocument &target)
{
    const bool undo = target.isUndoRedoEnabled();
    // Building the text must not become a series of undo steps. The previous setting returns once
    // the content is complete.
    target.setUndoRedoEnabled(false);
    target.clear();
    QTextFrameFormat root = target.rootFrame()->frameFormat();
    // Keeps the complete tables, including fonts and colours that no text uses, for
    // FromTextDocument.
    root.setProperty(PDocument, packDocument(document));
    target.rootFrame()->setFrameFormat(root);
    const QList<VEditorFont> &fonts = document.GetFonts();
    const int defaultFont = document.GetDefaultFont();
    QFont font = target.defaultFont();
    if (defaultFont >= 0 && defaultFont < fonts.size())
        font.setFamilies({fonts.at(defaultFont).name});
    // The size is that of a freshly constructed character format, so text without a size of its
    // own looks like the model's default.
    font.setPointSizeF(VEditorCharFormat().size / 2.0);
    target.setDefaultFont(font);
    Writer(document, target).Write();
    target.setUndoRedoEnabled(undo);
    // Loading is not an edit. This comes after the steps above because they change the document.
    target.setModified(false);
}

void VEditorTextDocument::FromTextDocument(const QTextDocument &source, VEditorDocument &document)
{
    document = VEditorDocument();
    document.Empty();
    // The font table has to be in place before reading, as stored font indexes are checked against
    // it. A source that was not filled by ToTextDocument has no such data and leaves the tables as
    // they are.
    unpackDocument(source.rootFrame()->frameFormat().property(PDocument).toByteArray(), document);
    Reader(document).ReadFrame(source.rootFrame());
}

QTextCharFormat VEditorTextDocument::CharFormat(const VEditorFontInfo &info)
{
    // The model's own format with the change, shown the model's way; only
    // the masked attributes go into the result.
    VEditorDocument fonts;
    // A scratch document with the chosen face as its single font lets index 0, set below or by
    // default, resolve to that name.
    fonts.SetFonts({{info.m_face, VEditorFont::Nil, 0, 0}}, 0);
    VEditorCharFormat f;
    f.size = info.m_size;
    f.bold = info.m_bold;
    f.italic = info.m_italic;
    f.underline = info.m_underline;
    f.strike = info.m_strike;
    f.vertical = info.m_vertical;
    f.color = info.m_color;
    const QTextCharFormat all = toQt(f, fonts);
    QTextCharFormat out;
    // Copies one property from the full format. The result holds just the copied ones, so merging
    // it into text leaves other attributes alone.
    auto take = [&](int property) {
        if (all.hasProperty(property))
            out.setProperty(property, all.property(property));
        else
            out.clearProperty(property);
    };
    // PFontIndex is left out on purpose, since it would refer to the scratch table. fontIndexOf
    // later resolves the face by its name.
    if (info.m_mask & VEditorFontInfo::MaskFace)
        take(QTextFormat::FontFamilies);
    if (info.m_mask & VEditorFontInfo::MaskStyle) {
        take(QTextFormat::FontWeight);
        take(QTextFormat::FontItalic);
    }
    if (info.m_mask & VEditorFontInfo::MaskSize)
        take(QTextFormat::FontPointSize);
    if (info.m_mask & VEditorFontInfo::MaskEffects) {
        // Style and stored kind travel together; with the style alone, fromQt could pick up the
        // old kind of the text.
        take(QTextFormat::TextUnderlineStyle);
        take(PUnderline);
        take(QTextFormat::FontStrikeOut);
        take(QTextFormat::TextVerticalAlignment);
    }
    if ((info.m_mask & VEditorFontInfo::MaskColor) && info.m_color != VEditorColorAuto)
        take(QTextFormat::ForegroundBrush);
    return out;
}

// Works like CharFormat for paragraphs: the info is applied to a default format, converted as a
// whole, and the properties of the masked groups are picked out.
QTextBlockFormat VEditorTextDocument::BlockFormat(const VEditorParagraphInfo &info)
{
    VEditorParaFormat f;
    info.Apply(f);
    const QTextBlockFormat all = toQt(f);
    QTextBlockFormat out;
    auto take = [&](int property) {
        if (all.hasProperty(property))
            out.setProperty(property, all.property(property));
    };
    if (info.m_mask & VEditorParagraphInfo::MaskAlignment)
        take(QTextFormat::BlockAlignment);
    if (info.m_mask & VEditorParagraphInfo::MaskIndents) {
        // The visible line height and its raw values must be copied as a set, because fromQt
        // accepts the raw spacing only if both agree.
        for (int p : {int(QTextFormat::BlockLeftMargin), int(QTextFormat::BlockRightMargin), int(QTextFormat::TextIndent),
                      int(QTextFormat::BlockTopMargin), int(QTextFormat::BlockBottomMargin), int(QTextFormat::LineHeight),
                      int(QTextFormat::LineHeightType), int(PLineSpacing), int(PLineMultiple)})
            take(p);
    }
    if ((info.m_mask & VEditorParagraphInfo::MaskBackground) && info.m_background != VEditorColorAuto)
        take(QTextFormat::BackgroundBrush);
    return out;
}
