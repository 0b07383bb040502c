/*
 * Turns rich text into bands, one for each printed line or table row. Layout hands ordinary
 * paragraphs to layoutParagraph and gathers table paragraphs into rows for layoutTableRow, which
 * lays out its cells through layoutParagraph again. A paragraph is first split into atoms of one
 * format; these fill a Line until the width is reached, and emitLine then aligns the pieces, works
 * out height and baseline and appends the band. Widths come from the VPMeasure, which is held by
 * reference and must outlive the layout; font metrics are kept between calls.
 */
#include "VPTextLayout.h"

#include "VPField.h"
#include "VPMeasure.h"

#include "VEditorDocument.h"

namespace {

enum AtomKind { Word, Space, Tab, Break };

// A piece of a paragraph in one format: part of a word, a blank, a tab or a
// manual line break.
struct Atom {
    int kind = Word;
    QString text;
    VPFont font;
    VEditorColor color = VEditorColorAuto;
    VEditorColor highlight = VEditorColorAuto;
};

// Only the plain space counts as a blank, so a no-break space stays part of its word and no line
// breaks there. A result of -1 makes atomsOf drop the character.
int kindOf(QChar c)
{
    if (c == u' ')
        return Space;
    if (c == u'\t')
        return Tab;
    if (c == VEditorParagraph::LineBreak || c == u'\n')
        return Break;
    if (c == VEditorParagraph::ObjectMark || c == VEditorParagraph::ObjectFiller)
        return -1; // embedded objects print nothing
    return Word;
}

// Walks the runs and the text in step, with pos as the start of the current run. A word that
// changes format in the middle becomes several Word atoms in a row; layoutParagraph treats such
// neighbours as one word again, so a format change never allows a line break.
QList<Atom> atomsOf(const VEditorDocument &doc, const VEditorParagraph &p)
{
    QList<Atom> atoms;
    const QString &text = p.GetText();
    int pos = 0;
    for (const VEditorParagraph::Run &run : p.GetRuns()) {
        const VPFont font = VPFont::FromFormat(doc, run.format);
        // Run lengths that add up to more than the text are cut off at its end.
        const int end = qMin(pos + run.length, int(text.size()));
        for (int i = pos; i < end;) {
            const int kind = kindOf(text.at(i));
            int j = i + 1;
            if (kind == Word)
                while (j < end && kindOf(text.at(j)) == Word)
                    ++j;
            if (kind >= 0) {
                // A word goes on from the run before when nothing but the
                // format boundary lies between them and the format matches.
                Atom *last = atoms.isEmpty() ? nullptr : &atoms.last();
                // Only the first atom of a run (i == pos) can continue the run before it.
                if (kind == Word && last && last->kind == Word && i == pos && last->font == font
                    && last->color == run.format.color && last->highlight == run.format.highlight)
                    last->text += QStringView(text).mid(i, j - i);
                else
                    atoms.append({kind, text.mid(i, j - i), font, run.format.color, run.format.highlight});
            }
            i = j;
        }
        pos = end;
    }
    // A word longer than any line goes in pieces of bounded size: a line
    // measures and cuts one piece, never the whole rest of the word, so a
    // word of n characters lays out in time linear in n.
    constexpr int LongWord = 256;
    QList<Atom> bounded;
    bounded.reserve(atoms.size());
    for (Atom &a : atoms) {
        // A word of 600 characters becomes pieces of 256, 256 and 88. Text with a field stays
        // whole, because later steps look for the field within a single atom.
        if (a.kind != Word || a.text.size() <= LongWord || VPField::Has(a.text)) {
            bounded.append(std::move(a));
            continue;
        }
        for (qsizetype k = 0; k < a.text.size(); k += LongWord) {
            Atom piece = a;
            piece.text = a.text.mid(k, LongWord);
            bounded.append(std::move(piece));
        }
    }
    return bounded;
}

} // namespace

// Text of one format placed on a line. Its x counts from the left edge of the layout width, not
// from the paragraph's indent.
struct VPTextLayout::Piece {
    double x = 0;
    double width = 0;
    QString text;
    VPFont font;
    VEditorColor color = VEditorColorAuto;
    VEditorColor highlight = VEditorColorAuto;
    bool space = false;
};

struct VPTextLayout::Line {
    // A right or centred stop waiting for the end of the line: the pieces from index from onwards,
    // up to the next such stop, are moved to it.
    struct TabStop {
        int from = 0;
        double stop = 0;
        int kind = VEditorTab::Left;
    };
    QList<Piece> pieces;
    QList<TabStop> tabs;
    double start = 0;

    // Blanks alone do not count as content. Wrapping is done only on a line with content, which
    // keeps a word or tab that is too wide from starting new lines forever.
    bool HasContent() const
    {
        for (const Piece &p : pieces)
            if (!p.space)
                return true;
        return false;
    }
};

VPTextLayout::VPTextLayout(VPMeasure &measure) : m_measure(measure) {}

// Asks the measure once for each font and remembers the last one, as neighbouring pieces mostly
// share it. The reference points into the hash, where an insert can move entries, so use it before
// asking for another font.
const VPFontMetrics &VPTextLayout::metrics(const VPFont &font)
{
    if (m_pLastMetrics && m_lastFont == font)
        return *m_pLastMetrics;
    auto it = m_metrics.find(font);
    if (it == m_metrics.end())
        it = m_metrics.insert(font, m_measure.Metrics(font));
    // The remembered pointer is set anew after each lookup in the hash, so an insert that moved
    // the entries leaves no stale one behind.
    m_lastFont = font;
    m_pLastMetrics = &*it;
    return *it;
}

// Builds a temporary document in the given font and sends it through Layout, so plain and rich
// text break by the same rules.
QList<VPBand> VPTextLayout::LayoutText(const QString &text, double width, const VPFont &font)
{
    VEditorDocument doc;
    doc.Add(text);
    VEditorFont f;
    f.name = font.family;
    const int index = doc.AddFont(f);
    VEditorCharFormat format;
    format.font = index;
    format.size = font.size;
    format.bold = font.bold;
    format.italic = font.italic;
    for (int i = 0; i < doc.GetParagraphCount(); ++i) {
        VEditorParagraph &p = doc.GetParagraph(i);
        p.SetCharFormat(0, p.GetLength(), format);
        // An empty line has no characters to take a height from; emitLine uses the mark format for
        // it.
        p.SetMarkFormat(format);
    }
    return Layout(doc, width);
}

QList<VPBand> VPTextLayout::Layout(const VEditorDocument &document, double width)
{
    QList<VPBand> out;
    const int count = document.GetParagraphCount();
    for (int i = 0; i < count;) {
        const VEditorParagraph &p = document.GetParagraph(i);
        if (!p.IsInTable()) {
            layoutParagraph(document, p, width, out);
            ++i;
            continue;
        }
        // A row runs up to the paragraph with the row end, or to the end of the table text if
        // there is none. The list holds at least the paragraph at i, so last() is valid, and that
        // last paragraph supplies the row's cell definitions.
        QList<const VEditorParagraph *> row;
        while (i < count && document.GetParagraph(i).IsInTable()) {
            row.append(&document.GetParagraph(i));
            ++i;
            if (row.last()->IsRowEnd())
                break;
        }
        out.append(layoutTableRow(document, row, row.last()->GetRow(), width));
    }
    return out;
}

// Takes the first stop in list order that lies beyond x, so the list has to be in ascending order
// for this to be the nearest one. The margin of 0.5 keeps a position already at a stop from
// finding the same stop again.
double VPTextLayout::nextTab(const VEditorParaFormat &format, double x, int &kind) const
{
    for (const VEditorTab &t : format.tabs) {
        if (t.kind != VEditorTab::Bar && t.position > x + 0.5) {
            kind = t.kind;
            return t.position;
        }
    }
    kind = VEditorTab::Left;
    // Past the paragraph's own stops the default ones apply: x = 700 gives 720, and x = 720 gives
    // 1440.
    return (qFloor(x / DefaultTab) + 1) * DefaultTab;
}

// Fills lines greedily. A step that starts a new line because its atom does not fit leaves i where
// it is, so the same atom is tried again on the fresh line.
void VPTextLayout::layoutParagraph(const VEditorDocument &doc, const VEditorParagraph &p, double width,
                                   QList<VPBand> &out)
{
    const VEditorParaFormat &format = p.Format();
    const double left = format.leftIndent;
    // At least one twip of line remains, even when the indents use up the whole width.
    const double right = qMax(left + 1, width - format.rightIndent);
    const VPFont markFont = VPFont::FromFormat(doc, p.GetMarkFormat());
    QList<Atom> atoms = atomsOf(doc, p);

    Line line;
    // A negative first indent makes a hanging one: left 720 and first -360 start the first line at
    // 360 and the others at 720. The start never goes left of 0.
    line.start = qMax(0.0, left + format.firstIndent);
    double x = line.start;
    bool first = true;
    // True while the current line began through wrapping. Blanks at its start are then dropped,
    // whereas blanks at the start of the paragraph or after a manual break are kept.
    bool wrapped = false;
    auto newLine = [&](bool last) {
        emitLine(line, format, markFont, right, first, last, width, out);
        first = false;
        line = Line();
        line.start = left;
        x = left;
    };

    for (qsizetype i = 0; i < atoms.size();) {
        const Atom &a = atoms.at(i);
        if (a.kind == Break) {
            newLine(false);
            wrapped = false;
            ++i;
            continue;
        }
        if (a.kind == Space) {
            if (!(wrapped && !line.HasContent())) {
                const double w = m_measure.Width(a.font, a.text);
                line.pieces.append({x, w, a.text, a.font, a.color, a.highlight, true});
                x += w;
            }
            ++i;
            continue;
        }
        if (a.kind == Tab) {
            int kind = VEditorTab::Left;
            const double stop = nextTab(format, x, kind);
            // A stop beyond the right edge moves the tab to the next line, where it is looked up
            // again from the new x. Without content on the line it is accepted, and a left stop is
            // then limited to the edge.
            if (stop > right && line.HasContent()) {
                newLine(false);
                wrapped = true;
                continue;
            }
            if (kind != VEditorTab::Left) {
                // The text after a right or centred stop is measured where it
                // starts now and moved to the stop when the line ends.
                line.tabs.append({int(line.pieces.size()), stop, kind});
            } else {
                x = qMin(stop, right);
            }
            ++i;
            continue;
        }
        // A word: the run of word atoms up to the next blank, tab or break.
        qsizetype j = i;
        double w = 0;
        QList<double> widths;
        while (j < atoms.size() && atoms.at(j).kind == Word) {
            const QString &t = atoms.at(j).text;
            // A field counts with the width of its placeholder, not with that of the code in the
            // text.
            widths.append(m_measure.Width(atoms.at(j).font, VPField::Has(t) ? VPField::Placeholder(t) : t));
            w += widths.last();
            ++j;
            // Past the room left on the line the word's end does not
            // matter: it goes to the next line or is cut here.
            if (x + w > right + 0.5)
                break;
        }
        // The word may fit on a line of its own, so it is cut only when the current line has no
        // content.
        if (x + w > right + 0.5 && line.HasContent()) {
            newLine(false);
            wrapped = true;
            continue;
        }
        if (x + w > right + 0.5) {
            // Longer than the line: its pieces go on while they fit, and the
            // first that does not is cut where it no longer fits (one
            // character at least on an empty line).
            const qsizetype from = i;
            while (i < j && x + widths.at(i - from) <= right + 0.5) {
                const Atom &wa = atoms.at(i);
                line.pieces.append({x, widths.at(i - from), wa.text, wa.font, wa.color, wa.highlight, false});
                x += widths.at(i - from);
                ++i;
            }
            if (i < j) {
                Atom &head = atoms[i];
                int fit = 0;
                const double room = right - x;
                // Tries ever longer beginnings: with 1000 twips of room and characters of 120,
                // eight take 960 and nine take 1080, so fit ends at 8.
                while (fit < head.text.size() && m_measure.Width(head.font, head.text.left(fit + 1)) <= room)
                    ++fit;
                if (fit == 0 && !line.HasContent())
                    fit = 1;
                if (fit > 0 && fit < head.text.size()) {
                    Atom rest = head;
                    rest.text = head.text.mid(fit);
                    head.text = head.text.left(fit);
                    const double hw = m_measure.Width(head.font, head.text);
                    line.pieces.append({x, hw, head.text, head.font, head.color, head.highlight, false});
                    // The remainder replaces the atom at i, so the next round goes on with the
                    // uncut part of the word.
                    atoms[i] = rest;
                } else if (fit == head.text.size()) {
                    line.pieces.append({x, widths.at(i - from), head.text, head.font, head.color, head.highlight, false});
                    ++i;
                }
            }
            newLine(false);
            wrapped = true;
            continue;
        }
        for (qsizetype k = i; k < j; ++k) {
            const Atom &wa = atoms.at(k);
            line.pieces.append({x, widths.at(k - i), wa.text, wa.font, wa.color, wa.highlight, false});
            x += widths.at(k - i);
        }
        i = j;
    }
    // Runs even when nothing is left to place, so an empty paragraph still yields a band of its
    // mark font's height, with its spacing before and after.
    newLine(true);
}

// Finishes a line in fixed order: trim, move tab text, align, then build the band. Alignment needs
// the final end of the text, and the items copy the final positions.
void VPTextLayout::emitLine(Line &line, const VEditorParaFormat &format, const VPFont &markFont, double right,
                            bool first, bool last, double width, QList<VPBand> &out)
{
    Q_UNUSED(width);
    // Blanks at the end would otherwise count as text and push right-aligned or centred lines off
    // their place.
    while (!line.pieces.isEmpty() && line.pieces.last().space)
        line.pieces.removeLast();

    // Right and centred tab stops move the text that follows them.
    for (qsizetype t = 0; t < line.tabs.size(); ++t) {
        const Line::TabStop &tab = line.tabs.at(t);
        const int to = t + 1 < line.tabs.size() ? line.tabs.at(t + 1).from : int(line.pieces.size());
        if (tab.from >= to)
            continue;
        double segment = 0;
        for (int k = tab.from; k < to; ++k)
            segment += line.pieces.at(k).width;
        // With a stop at 5000 and 1200 of text, a right stop starts the text at 3800 and a centred
        // one at 4400.
        double start = tab.kind == VEditorTab::Center ? tab.stop - segment / 2 : tab.stop - segment;
        // The text may not slide over what stands before it. Stops are handled from left to right,
        // so the piece before has already been moved.
        const double floor = tab.from > 0 ? line.pieces.at(tab.from - 1).x + line.pieces.at(tab.from - 1).width
                                          : line.start;
        start = qMax(start, floor);
        const double shift = start - line.pieces.at(tab.from).x;
        for (int k = tab.from; k < to; ++k)
            line.pieces[k].x += shift;
    }

    // Alignment in the room left on the line.
    const double end = line.pieces.isEmpty() ? line.start : line.pieces.last().x + line.pieces.last().width;
    const double free = right - end;
    // Lines with right or centred stops keep the places these gave them. Left stops are not
    // recorded in line.tabs and do not prevent alignment.
    if (free > 0 && line.tabs.isEmpty()) {
        if (format.alignment == VEditorParaFormat::Center || format.alignment == VEditorParaFormat::Right) {
            const double shift = format.alignment == VEditorParaFormat::Center ? free / 2 : free;
            for (Piece &p : line.pieces)
                p.x += shift;
        } else if (format.alignment == VEditorParaFormat::Justify && !last) {
            int gaps = 0;
            for (const Piece &p : line.pieces)
                gaps += p.space ? 1 : 0;
            if (gaps > 0) {
                // With 300 free and three blanks, each blank grows by 100, and the text behind
                // them moves by 100, 200 and 300, so the line ends at the right edge. The blank's
                // own width grows too, which keeps the pieces touching for the joining further
                // down.
                const double extra = free / gaps;
                double shift = 0;
                for (Piece &p : line.pieces) {
                    p.x += shift;
                    if (p.space) {
                        p.width += extra;
                        shift += extra;
                    }
                }
            }
        }
    }

    // The maxima are taken separately because mixed fonts share one baseline: fonts of 200/50 and
    // 150/70 need 200 + 70 = 270.
    double ascent = 0;
    double descent = 0;
    for (const Piece &p : line.pieces) {
        const VPFontMetrics &m = metrics(p.font);
        ascent = qMax(ascent, m.ascent);
        descent = qMax(descent, m.descent);
    }
    if (line.pieces.isEmpty()) {
        const VPFontMetrics &m = metrics(markFont);
        ascent = m.ascent;
        descent = m.descent;
    }
    double height = ascent + descent;
    // A multiple counts in 240ths of the natural height, so 360 is one and a half lines. Otherwise
    // a positive value is a minimum, and a negative one is the exact height, even when the text is
    // taller.
    if (format.lineSpacing > 0)
        height = format.lineMultiple ? height * format.lineSpacing / 240.0 : qMax(height, double(format.lineSpacing));
    else if (format.lineSpacing < 0)
        height = -format.lineSpacing;
    // The paragraph's spacing lies inside its first and last band, so the background fill covers
    // it as well.
    const double top = first ? format.spaceBefore : 0;
    const double bottom = last ? format.spaceAfter : 0;

    VPBand band;
    band.height = top + height + bottom;
    if (format.background != VEditorColorAuto)
        band.items.append(VPItem::MakeFill(format.leftIndent, 0, right - format.leftIndent, band.height,
                                           format.background));
    const double baseline = top + ascent;
    // Stays -1 on a line without fields. Otherwise it is 0, the index of the band's single
    // VPFieldLine, and every text item of the line carries it. A justified line is recorded as
    // Left.
    int fieldLine = -1;
    for (const Piece &p : line.pieces)
        if (VPField::Has(p.text))
            fieldLine = 0;
    if (fieldLine == 0) {
        VPFieldLine fl;
        fl.align = format.alignment == VEditorParaFormat::Center  ? VPFieldLine::Center
                   : format.alignment == VEditorParaFormat::Right ? VPFieldLine::Right
                                                                  : VPFieldLine::Left;
        band.fieldLines.append(fl);
    }
    // The last text item while it can still be extended. Appending may move the items in memory,
    // so the pointer is reset or set anew after each append.
    VPItem *open = nullptr;
    for (const Piece &p : line.pieces) {
        if (p.highlight != VEditorColorAuto) {
            const VPFontMetrics &m = metrics(p.font);
            band.items.append(VPItem::MakeFill(p.x, baseline - m.ascent, p.width, m.Height(), p.highlight));
            open = nullptr;
        }
        // Touching pieces of the same font and colour join into one item. Highlighted pieces stay
        // separate, each with its own fill ahead of its text.
        if (open && open->font == p.font && open->color == p.color && qAbs(open->x + open->width - p.x) < 0.01
            && p.highlight == VEditorColorAuto) {
            open->text += p.text;
            open->width += p.width;
            continue;
        }
        VPItem item;
        item.kind = VPItem::Text;
        item.x = p.x;
        item.y = baseline;
        item.width = p.width;
        item.height = metrics(p.font).ascent;
        item.font = p.font;
        item.text = p.text;
        item.color = p.color;
        item.line = fieldLine;
        band.items.append(item);
        open = p.highlight == VEditorColorAuto ? &band.items.last() : nullptr;
    }
    out.append(band);
}

// Works in two passes: the first lays out the cells and finds the tallest, the second places them
// with backgrounds and borders, which need the final row height.
VPBand VPTextLayout::layoutTableRow(const VEditorDocument &doc, const QList<const VEditorParagraph *> &paragraphs,
                                    const VEditorTableRow &row, double width)
{
    // Paragraphs by cell: a cell ends with the paragraph that carries the
    // cell end.
    QList<QList<const VEditorParagraph *>> cells(1);
    for (const VEditorParagraph *p : paragraphs) {
        cells.last().append(p);
        if (p->IsCellEnd())
            cells.append(QList<const VEditorParagraph *>());
    }
    // The last cell end opens one list too many when nothing follows it.
    if (cells.last().isEmpty())
        cells.removeLast();

    VPBand band;
    QList<QPair<double, double>> bounds; // left and right of each cell
    double left = row.left;
    for (int c = 0; c < cells.size(); ++c) {
        double right;
        if (c < row.cells.size())
            right = row.cells.at(c).right;
        else
            right = c == 0 ? width : left + qMax(1440.0, (width - left) / (cells.size() - c));
        if (right <= left)
            right = left + 1;
        bounds.append(qMakePair(left, right));
        left = right;
    }
    double shift = 0;
    const double rowRight = bounds.isEmpty() ? 0 : bounds.last().second;
    if (row.alignment == 1)
        shift = qMax(0.0, (width - rowRight) / 2);
    else if (row.alignment == 2)
        shift = qMax(0.0, width - rowRight);

    QList<VPBand> cellBands;
    for (int c = 0; c < cells.size(); ++c) {
        // The gap is kept free on both sides of the cell's text, and at least one twip remains to
        // lay it out in.
        const double inner = qMax(1.0, bounds.at(c).second - bounds.at(c).first - 2.0 * row.gap);
        QList<VPBand> lines;
        for (const VEditorParagraph *p : cells.at(c))
            layoutParagraph(doc, *p, inner, lines);
        VPBand cell;
        for (const VPBand &l : lines) {
            // The height reached so far is the offset of the next line, so it grows only after the
            // merge.
            cell.Merge(l, 0, cell.height);
            cell.height += l.height;
        }
        band.height = qMax(band.height, cell.height);
        cellBands.append(cell);
    }
    for (int c = 0; c < cells.size(); ++c) {
        const double x = bounds.at(c).first + shift;
        const double w = bounds.at(c).second - bounds.at(c).first;
        if (c < row.cells.size() && row.cells.at(c).background != VEditorColorAuto)
            band.items.append(VPItem::MakeFill(x, 0, w, band.height, row.cells.at(c).background));
        band.Merge(cellBands.at(c), x + row.gap, 0);
        if (c < row.cells.size()) {
            // Borders are recognised by their RTF control words in the cell's extra text; only
            // their presence matters here, not style or width.
            const QByteArray &extra = row.cells.at(c).extra;
            if (extra.contains("\\clbrdrt"))
                band.items.append(VPItem::MakeLine(x, 0, x + w, 0));
            if (extra.contains("\\clbrdrb"))
                band.items.append(VPItem::MakeLine(x, band.height, x + w, band.height));
            if (extra.contains("\\clbrdrl"))
                band.items.append(VPItem::MakeLine(x, 0, x, band.height));
            if (extra.contains("\\clbrdrr"))
                band.items.append(VPItem::MakeLine(x + w, 0, x + w, band.height));
        }
    }
    return band;
}
