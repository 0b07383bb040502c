/*
 * Stacks bands downwards from m_y and cuts to a new page when m_bottom is reached. SetRow names
 * the heads, foots and carrying columns, PlaceRow places the row, and finishPage and openPage run
 * as a pair at each cut. m_bottom already leaves out the foots and the carry line, so finishPage
 * places them without checking for room. Begin comes before the first row and Finish after the
 * last, when the page numbers go into the texts.
 */
#include "VPPageFlow.h"

#include "VPCarry.h"
#include "VPField.h"
#include "VPHeadFootDataRtf.h"
#include "VPHeadFootList.h"
#include "VPMeasure.h"

#include "VNumber.h"

#include <algorithm>

namespace {
VPFont carryFont()
{
    VPFont f;
    f.size = 20;
    f.bold = true;
    return f;
}
} // namespace

VPPageFlow::VPPageFlow(VPMeasure &measure) : m_measure(measure), m_layout(measure) {}

void VPPageFlow::Begin(const VPPageSetup &setup, int firstNumber)
{
    m_setup = setup;
    m_pages.clear();
    m_page = VPPage();
    m_open = false;
    m_body = false;
    m_nextNumber = firstNumber;
    m_sums.clear();
}

void VPPageFlow::SetRow(const VPHeadFootList *list, const QList<CarrySlot> &carries)
{
    // The list is kept as a pointer and read again when the page closes, so it must live until
    // then or until another SetRow.
    m_list = list;
    m_carries = carries;
    // An open page keeps its heads, but the new foots will close it, so the limit of the body
    // moves at once.
    if (m_open)
        m_bottom = m_setup.height - m_setup.bottom - footHeight();
}

void VPPageFlow::place(const VPBand &band, double x, double y)
{
    const int base = int(m_page.fieldLines.size());
    m_page.fieldLines.append(band.fieldLines);
    for (VPItem item : band.items) {
        item.x += x;
        item.y += y;
        if (item.line >= 0)
            item.line += base;
        m_page.items.append(item);
    }
}

double VPPageFlow::placeEntryBands(const QList<VPBand> &bands, double y)
{
    for (const VPBand &b : bands) {
        place(b, m_setup.left, y);
        y += b.height;
    }
    return y;
}

// Room to keep free at the bottom. It must add up the same heights that finishPage later uses, or
// the foots would run into the margin or leave a gap.
double VPPageFlow::footHeight()
{
    double h = 0;
    if (m_list) {
        for (const VPHeadFootList::Entry &e : m_list->GetEntries()) {
            if (e.head || !e.data || !e.data->HasData())
                continue;
            for (const VPBand &b : m_layout.Layout(e.data->GetData(), m_setup.BodyWidth()))
                h += b.height;
            if (e.line)
                h += 2 * RuleGap;
        }
    }
    // Counted even though the last page prints no sums to carry, because it is not known yet
    // whether the page will continue.
    if (!m_carries.isEmpty())
        h += carryBand(true, 0, false);
    return h;
}

// With place false, or without carrying columns, the result is the height of the line; otherwise
// the line is drawn at y and the result is the y below it. The label comes from the first carrying
// column, and each column adds its own sum.
double VPPageFlow::carryBand(bool toCarry, double y, bool place)
{
    const VPFont font = carryFont();
    const VPFontMetrics m = m_measure.Metrics(font);
    const double height = m.Height() + RuleGap;
    if (!place || m_carries.isEmpty())
        return height;
    const QString label = toCarry ? m_carries.first().carry->GetTextToCarry() : m_carries.first().carry->GetTextCarried();
    VPItem text;
    text.x = m_setup.left;
    text.y = y + RuleGap / 2 + m.ascent;
    text.font = font;
    text.text = label;
    text.width = m_measure.Width(font, label);
    text.height = m.ascent;
    m_page.Add(text);
    for (const CarrySlot &s : m_carries) {
        VPItem value = text;
        value.text = VNumber(m_sums.value(s.key), s.carry->GetFormat());
        value.width = m_measure.Width(font, value.text);
        // Sums are aligned to the right edge of their column.
        value.x = s.x + s.width - value.width;
        m_page.Add(value);
    }
    return y + height;
}

void VPPageFlow::openPage()
{
    m_page = VPPage();
    m_page.number = m_nextNumber++;
    m_open = true;
    m_body = false;
    double y = m_setup.top;
    if (m_list) {
        for (const VPHeadFootList::Entry &e : m_list->GetEntries()) {
            if (!e.head || !e.data || !e.data->HasData())
                continue;
            y = placeEntryBands(m_layout.Layout(e.data->GetData(), m_setup.BodyWidth()), y);
            if (e.line) {
                y += RuleGap;
                m_page.Add(VPItem::MakeLine(m_setup.left, y, m_setup.width - m_setup.right, y));
                y += RuleGap;
            }
        }
    }
    // The first page of a run has nothing carried to it, so the line starts with the second.
    if (!m_carries.isEmpty() && !m_pages.isEmpty())
        y = carryBand(false, y, true);
    m_y = y;
    // Remembers where the body starts; PlaceRow compares m_y with it to tell whether the page is
    // still empty.
    m_bodyTop = y;
    m_bottom = m_setup.height - m_setup.bottom - footHeight();
}

// Closes the page in print order: sums to carry if the run continues, foots right under the body,
// then the foots pushed to the bottom.
void VPPageFlow::finishPage(bool continues)
{
    double y = m_y;
    if (continues && !m_carries.isEmpty())
        y = carryBand(true, y, true);
    if (m_list) {
        QList<QPair<const VPHeadFootList::Entry *, QList<VPBand>>> fill;
        double fillHeight = 0;
        for (const VPHeadFootList::Entry &e : m_list->GetEntries()) {
            if (e.head || !e.data || !e.data->HasData())
                continue;
            QList<VPBand> bands = m_layout.Layout(e.data->GetData(), m_setup.BodyWidth());
            // Once one foot goes to the bottom, the later ones follow it, which keeps the foots in
            // list order.
            if (e.fillPage || !fill.isEmpty()) {
                double h = e.line ? 2 * RuleGap : 0;
                for (const VPBand &b : bands)
                    h += b.height;
                fillHeight += h;
                fill.append({&e, bands});
                continue;
            }
            if (e.line) {
                y += RuleGap;
                m_page.Add(VPItem::MakeLine(m_setup.left, y, m_setup.width - m_setup.right, y));
                y += RuleGap;
            }
            y = placeEntryBands(bands, y);
        }
        // The group ends exactly at the bottom margin. With a bottom edge of 15704 and foots 400
        // high it starts at 15304, or lower if the body already reaches further.
        y = qMax(y, m_setup.height - m_setup.bottom - fillHeight);
        for (const auto &f : fill) {
            if (f.first->line) {
                y += RuleGap;
                m_page.Add(VPItem::MakeLine(m_setup.left, y, m_setup.width - m_setup.right, y));
                y += RuleGap;
            }
            y = placeEntryBands(f.second, y);
        }
    }
    m_pages.append(m_page);
    m_page = VPPage();
    m_open = false;
    m_body = false;
}

// Each column advances through its bands on its own; the loop closes a page and opens the next
// until no column has bands left. A row without bands opens no page but still adds its values to
// the sums.
int VPPageFlow::PlaceRow(QList<Column> &columns)
{
    bool any = false;
    for (const Column &c : columns)
        any = any || !c.bands.isEmpty();
    if (any && !m_open)
        openPage();
    if (any && columns.size() > 1) {
        // A row of several columns is a table row: it goes whole onto the
        // next page when it does not fit here but fits on a page.
        double height = 0;
        for (const Column &c : columns) {
            double h = 0;
            for (const VPBand &b : c.bands)
                h += b.height;
            height = qMax(height, h);
        }
        // The half twip absorbs rounding. With the body from 1134 to 15704, a row 1000 high at
        // 15000 would end at 16000 and moves on; one higher than 14570 stays and is cut between
        // bands.
        if (m_y + height > m_bottom + 0.5 && m_y > m_bodyTop + 0.5 && height <= m_bottom - m_bodyTop) {
            finishPage(true);
            openPage();
        }
    }
    // Taken after the possible move above, so the result is the page where the first band really
    // prints.
    const int start = m_open ? m_page.number : m_nextNumber;
    QList<int> next(columns.size(), 0);
    while (any) {
        // All columns start from the same top on each page, and the deepest one sets where the
        // next row begins.
        const double top = m_y;
        double rowBottom = top;
        bool remaining = false;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            Column &col = columns[c];
            double y = top;
            while (next[c] < col.bands.size()) {
                const VPBand &b = col.bands.at(next[c]);
                // A band taller than the page goes on a page of its own.
                if (y + b.height > m_bottom + 0.5 && y > m_bodyTop + 0.5)
                    break;
                place(b, col.x, y);
                y += b.height;
                ++next[c];
            }
            // Borders enclose only the part placed on this page, so a cut row gets a closed frame
            // on each page that holds a part of it.
            if (y > top && col.border) {
                const double l = col.x, r = col.x + col.width;
                if (col.border & 1)
                    m_page.Add(VPItem::MakeLine(l, top, l, y));
                if (col.border & 2)
                    m_page.Add(VPItem::MakeLine(l, top, r, top));
                if (col.border & 4)
                    m_page.Add(VPItem::MakeLine(r, top, r, y));
                if (col.border & 8)
                    m_page.Add(VPItem::MakeLine(l, y, r, y));
            }
            remaining = remaining || next[c] < col.bands.size();
            rowBottom = qMax(rowBottom, y);
        }
        if (rowBottom > top)
            m_body = true;
        m_y = rowBottom;
        if (!remaining)
            break;
        finishPage(true);
        openPage();
    }
    // Added only after the row is placed: a page cut inside the row carries the sum of the rows
    // before it.
    for (const Column &c : columns)
        if (c.hasValue && c.key)
            m_sums[c.key] += c.value;
    return start;
}

void VPPageFlow::PageBreak()
{
    // Without body the page stays open, so repeated breaks make no blank pages.
    if (m_open && m_body)
        finishPage(true);
}

QList<VPPage> VPPageFlow::Finish()
{
    // A page that holds only heads is dropped, unless it would be the only page of the run.
    if (m_open && (m_body || m_pages.isEmpty()))
        finishPage(false);
    m_open = false;
    // The total is the number of the last page: a run numbered 5, 6, 7 gives 7.
    const int total = m_pages.isEmpty() ? 0 : m_pages.last().number;
    for (VPPage &p : m_pages) {
        p.count = total;
        ResolveFields(p, m_measure);
    }
    return std::exchange(m_pages, {});
}

// Resolved numbers differ in width from their placeholders, so each field line is set again from
// its left end with the old gaps, then shifted to suit its alignment.
void VPPageFlow::ResolveFields(VPPage &page, VPMeasure &measure)
{
    for (qsizetype l = 0; l < page.fieldLines.size(); ++l) {
        QList<VPItem *> line;
        for (VPItem &i : page.items)
            if (i.kind == VPItem::Text && i.line == l)
                line.append(&i);
        if (line.isEmpty())
            continue;
        // Items may have been added in another order, and the gaps only make sense from left to
        // right.
        std::sort(line.begin(), line.end(), [](const VPItem *a, const VPItem *b) { return a->x < b->x; });
        const double oldStart = line.first()->x;
        const double oldEnd = line.last()->x + line.last()->width;
        double end = oldStart;
        double prevOldEnd = oldStart;
        for (VPItem *i : line) {
            const double gap = i->x - prevOldEnd;
            // Must use the old x and width, before both are overwritten below.
            prevOldEnd = i->x + i->width;
            if (VPField::Has(i->text)) {
                i->text = VPField::Resolve(i->text, page.number, page.count);
                i->width = measure.Width(i->font, i->text);
            }
            i->x = end + gap;
            end = i->x + i->width;
        }
        // A line from 1000 to 2000 that shrinks to end at 1800 moves by 200 when right-aligned and
        // by 100 when centred.
        double shift = 0;
        if (page.fieldLines.at(l).align == VPFieldLine::Right)
            shift = oldEnd - end;
        else if (page.fieldLines.at(l).align == VPFieldLine::Center)
            shift = (oldStart + oldEnd) / 2 - (oldStart + end) / 2;
        for (VPItem *i : line)
            i->x += shift;
    }
    // Catches fields in texts that belong to no field line; they keep their x and width.
    for (VPItem &i : page.items)
        if (i.kind == VPItem::Text && VPField::Has(i.text))
            i.text = VPField::Resolve(i.text, page.number, page.count);
}
