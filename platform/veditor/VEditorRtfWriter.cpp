/*
 * Serialises a document to RTF, with the body built before the header. The paragraphs come first
 * because a run may use a colour that the document's table lacks, and colorIndex() then adds it;
 * the font and colour tables are written afterwards and put in front of the body. The methods
 * append to one buffer and share three pieces of state: whether a control word still needs its
 * delimiter, whether a table row is open, and the character format last written.
 */
#include "VEditorRtfWriter.h"
#include "VEditorCodePage_p.h"

// The document is held by reference and must outlive the writer. The colours are a copy, since
// writing may add to them.
VEditorRtfWriter::VEditorRtfWriter(const VEditorDocument &document)
    : m_doc(document)
    , m_colors(document.GetColors())
{
}

// The space that ends a control word is only noted as owed. A backslash ends the word as well, so
// writeText() emits the space just before literal characters.
void VEditorRtfWriter::control(const char *word)
{
    m_out += '\\';
    m_out += word;
    m_needSpace = true;
}

void VEditorRtfWriter::control(const char *word, int value)
{
    m_out += '\\';
    m_out += word;
    m_out += QByteArray::number(value);
    m_needSpace = true;
}

// The hash is filled on first use and must grow together with the list, or later lookups would
// give wrong numbers. In an empty table index 0 goes to the automatic colour, so the first colour
// asked for gets 1.
int VEditorRtfWriter::colorIndex(VEditorColor color)
{
    if (m_colorIndex.isEmpty())
        for (qsizetype k = m_colors.size() - 1; k >= 0; --k)
            m_colorIndex.insert(m_colors.at(k), int(k)); // the first equal entry wins
    qsizetype i = m_colorIndex.value(color, -1);
    if (i < 0) {
        // A colour set by an edit and not yet in the table joins it.
        if (m_colors.isEmpty()) {
            m_colors.append(VEditorColorAuto);
            m_colorIndex.insert(VEditorColorAuto, 0);
        }
        m_colors.append(color);
        i = m_colors.size() - 1;
        m_colorIndex.insert(color, int(i));
    }
    return int(i);
}

QByteArray VEditorRtfWriter::Write()
{
    // The paragraphs first, so that every colour they use is in the table.
    QByteArray body;
    m_out.clear();
    m_inRow = false;
    for (int i = 0; i < m_doc.GetParagraphCount(); ++i)
        writeParagraph(i);
    if (m_inRow) {
        // A row left open by an edit is closed with a plain definition.
        control("row");
        m_inRow = false;
    }
    body = std::move(m_out);
    m_out.clear();
    m_out.reserve(body.size() + 512);
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff";
    m_out += QByteArray::number(m_doc.GetDefaultFont());
    m_out += "\\uc1";
    writeTables();
    for (const QByteArray &h : m_doc.GetHeaderGroups())
        m_out += h;
    m_out += '\n';
    m_out += body;
    m_out += "}\n";
    return m_out;
}

void VEditorRtfWriter::writeTables()
{
    m_out += "{\\fonttbl";
    const QList<VEditorFont> &fonts = m_doc.GetFonts();
    static const char *const families[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi"};
    for (int i = 0; i < fonts.size(); ++i) {
        const VEditorFont &f = fonts.at(i);
        m_out += "{";
        // The entry's number is its list index, the same number that runs write after \f.
        control("f", i);
        // Families out of range are clamped: -1 becomes fnil, 9 becomes fbidi.
        control(families[qBound(0, f.family, 7)]);
        if (f.pitch)
            control("fprq", f.pitch);
        control("fcharset", f.charset);
        m_out += ' ';
        QString name = f.name;
        // A semicolon ends a font entry, so one inside the name would cut it short.
        name.remove(QLatin1Char(';'));
        VEditorParagraph p(name);
        int object = 0;
        // The delimiter was written by hand above; left set, the flag would put a second space
        // into the name.
        m_needSpace = false;
        writeText(p, 0, p.GetLength(), object, true);
        m_out += ";}";
    }
    m_out += "}\n{\\colortbl";
    for (VEditorColor c : std::as_const(m_colors)) {
        // The automatic colour is an empty entry, a lone semicolon, which still takes up an index.
        if (c != VEditorColorAuto) {
            control("red", VEditorRed(c));
            control("green", VEditorGreen(c));
            control("blue", VEditorBlue(c));
        }
        m_out += ';';
    }
    m_out += "}\n";
}

// RTF wants the row definition ahead of the cells, but the document keeps it in the row's last
// paragraph, so this looks forward for it. The result is null when the table or the document ends
// first, and the caller then writes an empty definition.
const VEditorTableRow *VEditorRtfWriter::rowOf(int paragraph) const
{
    for (int i = paragraph; i < m_doc.GetParagraphCount(); ++i) {
        const VEditorParagraph &p = m_doc.GetParagraph(i);
        if (!p.IsInTable())
            return nullptr;
        if (p.IsRowEnd())
            return &p.GetRow();
    }
    return nullptr;
}

void VEditorRtfWriter::writeRowDefinition(const VEditorTableRow &row)
{
    control("trowd");
    if (row.gap)
        control("trgaph", row.gap);
    if (row.left)
        control("trleft", row.left);
    if (row.alignment == 1)
        control("trqc");
    else if (row.alignment == 2)
        control("trqr");
    m_out += row.extra;
    // \cellx completes a cell's definition, so the extras and the background have to precede it.
    for (const VEditorTableCell &c : row.cells) {
        m_out += c.extra;
        if (c.background != VEditorColorAuto)
            control("clcbpat", colorIndex(c.background));
        control("cellx", c.right);
    }
}

void VEditorRtfWriter::writeCharFormat(const VEditorCharFormat &f)
{
    // \plain resets the character properties, so only values that differ from the defaults follow
    // and nothing carries over from the previous run.
    control("plain");
    if (f.font != m_doc.GetDefaultFont())
        control("f", f.font);
    // \fs counts half-points: 24 is 12 point, the size that \plain restores.
    if (f.size != 24)
        control("fs", f.size);
    if (f.bold)
        control("b");
    if (f.italic)
        control("i");
    static const char *const underlines[] = {"ulnone", "ul", "uldb", "uld", "ulw"};
    if (f.underline > 0 && f.underline < 5)
        control(underlines[f.underline]);
    if (f.strike)
        control("strike");
    if (f.vertical == VEditorCharFormat::Superscript)
        control("super");
    else if (f.vertical == VEditorCharFormat::Subscript)
        control("sub");
    if (f.color != VEditorColorAuto)
        control("cf", colorIndex(f.color));
    if (f.highlight != VEditorColorAuto)
        control("highlight", colorIndex(f.highlight));
    m_current = f;
}

void VEditorRtfWriter::writeParagraph(int index)
{
    const VEditorParagraph &p = m_doc.GetParagraph(index);
    if (m_inRow && !p.IsInTable()) {
        control("row");
        m_inRow = false;
    }
    // The definition is written once, before the row's first paragraph; m_inRow then stays set
    // until \row goes out.
    if (p.IsInTable() && !m_inRow) {
        const VEditorTableRow *row = rowOf(index);
        writeRowDefinition(row ? *row : VEditorTableRow());
        m_inRow = true;
    }
    // \pard resets the paragraph properties, \intbl among them, so it must come first; zero values
    // can then be left out.
    control("pard");
    if (p.IsInTable())
        control("intbl");
    const VEditorParaFormat &f = p.Format();
    static const char *const aligns[] = {"ql", "qc", "qr", "qj"};
    if (f.alignment > 0 && f.alignment < 4)
        control(aligns[f.alignment]);
    if (f.leftIndent)
        control("li", f.leftIndent);
    if (f.rightIndent)
        control("ri", f.rightIndent);
    if (f.firstIndent)
        control("fi", f.firstIndent);
    if (f.spaceBefore)
        control("sb", f.spaceBefore);
    if (f.spaceAfter)
        control("sa", f.spaceAfter);
    if (f.lineSpacing)
        control("sl", f.lineSpacing);
    if (f.lineMultiple)
        control("slmult", 1);
    static const char *const kinds[] = {nullptr, "tqc", "tqr", "tqdec"};
    static const char *const leaders[] = {nullptr, "tldot", "tlhyph", "tlul", "tlth", "tleq"};
    for (const VEditorTab &t : f.tabs) {
        // Kind and leader apply to the next tab position, so they go before it: kind 1 with leader
        // 1 at 1440 gives \tqc\tldot\tx1440.
        if (t.kind > 0 && t.kind < 4)
            control(kinds[t.kind]);
        if (t.leader > 0 && t.leader < 6)
            control(leaders[t.leader]);
        control(t.kind == VEditorTab::Bar ? "tb" : "tx", t.position);
    }
    if (f.background != VEditorColorAuto)
        control("cbpat", colorIndex(f.background));

    // Objects are numbered through the whole paragraph, so this counter carries on from one run to
    // the next.
    int object = 0;
    int pos = 0;
    for (const VEditorParagraph::Run &r : p.GetRuns()) {
        writeCharFormat(r.format);
        writeText(p, pos, pos + r.length, object, usesDocumentCodePage(r.format.font));
        pos += r.length;
    }
    // The paragraph mark takes the format in force at \par or \cell. It is written when it differs
    // from the last run's; without runs, m_current still describes an earlier paragraph and cannot
    // be relied on.
    if (p.GetRuns().isEmpty() || !(p.GetMarkFormat() == m_current))
        writeCharFormat(p.GetMarkFormat());
    if (p.IsCellEnd()) {
        control("cell");
        if (p.IsRowEnd()) {
            control("row");
            m_inRow = false;
        }
    } else {
        control("par");
    }
    // The line break also ends the last control word, so no space is owed.
    m_out += '\n';
    m_needSpace = false;
}

bool VEditorRtfWriter::usesDocumentCodePage(int font) const
{
    // A reader decodes \'hh by the font's charset: for fonts of another code
    // page every character beyond ASCII goes as \u.
    const QList<VEditorFont> &fonts = m_doc.GetFonts();
    // A font number outside the table has no charset to ask for and counts as using the document's
    // code page.
    if (font < 0 || font >= fonts.size())
        return true;
    const int charset = fonts.at(font).charset;
    return charset != 2 && VEditorCodePage::fromCharset(charset) == 0;
}

void VEditorRtfWriter::writeText(const VEditorParagraph &p, int from, int to, int &object, bool ansi)
{
    const QString &text = p.GetText();
    auto delimit = [&] {
        if (m_needSpace) {
            m_out += ' ';
            m_needSpace = false;
        }
    };
    for (int i = from; i < to; ++i) {
        const char16_t c = text.at(i).unicode();
        // A zero character starts an object's placeholder. The stored RTF goes out instead, and
        // the index moves to the placeholder's last character because the loop adds one more.
        if (c == 0) {
            if (object < p.GetObjects().size())
                m_out += p.GetObjects().at(object);
            ++object;
            m_needSpace = false;
            i += VEditorParagraph::s_ObjectTextSize - 1;
            continue;
        }
        switch (c) {
        case u'\\': delimit(); m_out += "\\\\"; continue;
        case u'{': delimit(); m_out += "\\{"; continue;
        case u'}': delimit(); m_out += "\\}"; continue;
        case u'\t': control("tab"); continue;
        case 0x0B: control("line"); continue;
        // Control symbols such as \~ need no space before or after them.
        case 0xA0: m_out += "\\~"; m_needSpace = false; continue;
        case 0xAD: m_out += "\\-"; m_needSpace = false; continue;
        case 0x2011: m_out += "\\_"; m_needSpace = false; continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x80) {
            delimit();
            m_out += char(c);
            continue;
        }
        const int b = c >= 0x80 && ansi ? VEditorCodePage::encode1252(c) : -1;
        static const char hex[] = "0123456789abcdef";
        if (b >= 0) {
            m_out += "\\'";
            m_out += hex[b >> 4];
            m_out += hex[b & 15];
            m_needSpace = false;
        } else {
            // Not in Windows-1252: Unicode with "?" for old readers.
            m_out += "\\u";
            m_out += QByteArray::number(int(qint16(c)));
            m_out += '?';
            m_needSpace = false;
        }
    }
}
