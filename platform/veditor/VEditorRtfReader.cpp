/*
 * Turns RTF bytes into paragraphs, fonts, colours and raw header pieces. Read walks the data once
 * and hands braces to openGroup and closeGroup, controls to readControl and handleControl, and
 * other bytes to readPlainText; characters then meet in addText, which routes them by the
 * destination of the top state. m_stack holds a state for each open group, so formats set in a
 * group end with it. Groups the model has no place for are cut out by skipGroup and kept raw, as
 * header pieces before the text starts or as objects inside a paragraph.
 */
#include "VEditorRtfReader.h"
#include "VEditorCodePage_p.h"
#include <cstring>
#include <string_view>

namespace {

// Parameters are capped here, so both the number and its negative fit into an int.
constexpr int MaxNumber = 0x7FFFFFFF;
constexpr int MaxLength = 0x7FFFFF; // twips: far beyond any page, far from overflow

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups of the document head kept whole; only pictures and the inline
// destinations below stay inside the paragraph where they stand.
bool isInlineDestination(QByteArrayView w)
{
    static const std::string_view names[] = {"pict", "object", "shp", "shppict", "nonshppict", "fldinst",
                                        "bkmkstart", "bkmkend", "listtext", "pntext", "footnote",
                                        "annotation", "atnid", "atnauthor", "xe", "tc", "do"};
    for (std::string_view n : names)
        if (std::string_view(w.data(), w.size()) == n)
            return true;
    return false;
}

// Tells which groups are cut out whole even without \*. The inline destinations are listed here as
// well, because handleDestination asks this list whether to cut and the other one only where the
// piece goes.
bool isOpaqueDestination(QByteArrayView w)
{
    static const std::string_view names[] = {
        "pict", "object", "shp", "shppict", "nonshppict", "fldinst", "bkmkstart", "bkmkend", "listtext",
        "pntext", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "xe", "tc", "txe", "do",
        "stylesheet", "info", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "filetbl",
        "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "pn", "pnseclvl",
        "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "background", "userprops", "docvar",
        "template", "nesttableprops", "picprop", "result", "objdata", "objclass", "themedata", "datastore",
        "colorschememapping", "latentstyles", "xmlnstbl", "mmathPr", "pgdsctbl", "fldtype", "private",
        "title", "subject", "author", "operator", "keywords", "comment", "doccomm", "company", "buptim",
        "creatim", "revtim", "printim", "leveltext", "levelnumbers", "listname", "falt", "panose"};
    for (std::string_view n : names)
        if (std::string_view(w.data(), w.size()) == n)
            return true;
    return false;
}

} // namespace

// One parsed control: a word if length is above 0, otherwise a symbol. start is the offset of the
// backslash, which lets handlers copy the control's raw bytes.
struct VEditorRtfReader::Control {
    // Room for 32 letters and the closing zero.
    char word[33] = {};
    int length = 0;
    char symbol = 0; // control symbol when length is 0
    bool hasParam = false;
    int param = 0;
    qsizetype start = 0;

    QByteArrayView name() const { return QByteArrayView(word, length); }
    // Compared with literals whose length is known at compile time: most
    // comparisons end at the length.
    template<std::size_t N> bool is(const char (&w)[N]) const
    {
        return length == int(N - 1) && std::memcmp(word, w, N - 1) == 0;
    }
    template<std::size_t N> bool startsWith(const char (&p)[N]) const
    {
        return length >= int(N - 1) && std::memcmp(word, p, N - 1) == 0;
    }
    int value(int byDefault) const { return hasParam ? param : byDefault; }
    // A switch is on without a parameter or with a nonzero one: \b and \b1 turn bold on, \b0 turns
    // it off.
    bool on() const { return !hasParam || param != 0; }
};

VEditorRtfReader::VEditorRtfReader(VEditorDocument &document)
    : m_doc(document)
{
}

VEditorRtfReader::~VEditorRtfReader() = default;

// Needs a fresh reader for each call: the document is cleared here, but the reader's stack, font
// numbers and m_done are not. False means that something was cut short or dropped at a limit; the
// document still holds what was read.
bool VEditorRtfReader::Read(QByteArrayView data)
{
    m_data = data.data();
    m_size = data.size();
    m_pos = 0;
    m_doc.m_paragraphs.clear();
    m_doc.m_fonts.clear();
    m_doc.m_colors.clear();
    m_doc.m_header.clear();
    m_doc.m_defaultFont = 0;

    while (m_pos < m_size && !m_done) {
        const char c = m_data[m_pos];
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\\') {
            Control control;
            readControl(control);
            handleControl(control);
        } else if (c == '\r' || c == '\n') {
            ++m_pos;
        } else if (m_stack.empty()) {
            ++m_pos; // nothing lives outside the document's group
        } else {
            readPlainText();
        }
    }
    if (!m_done) {
        // Cut short: keep what was read.
        m_damaged = true;
        if (!m_stack.empty()) {
            // Going back to the outermost state gives the last paragraph that group's paragraph
            // format instead of one from a group left open.
            m_stack.resize(1);
            m_stack.front().dest = Normal;
            if (!m_paragraph.IsEmpty())
                endParagraph(false);
        }
    }
    closeOpenRow();
    // Fonts named by number but missing from the table are the default font.
    const int fonts = int(m_doc.m_fonts.size());
    if (m_doc.m_defaultFont >= fonts)
        m_doc.m_defaultFont = 0;
    // RemapFormats covers the mark format too and merges runs that become equal once their fonts
    // are corrected.
    for (VEditorParagraph &p : m_doc.m_paragraphs)
        p.RemapFormats([&](VEditorCharFormat &f) {
            if (f.font < 0 || f.font >= fonts)
                f.font = m_doc.m_defaultFont;
        });
    // Without any text startContent never ran, so the settings collected so far are stored here.
    if (!m_content && !m_headerControls.isEmpty())
        m_doc.m_header.append(m_headerControls);
    return !m_damaged;
}

// Reads the control at m_pos and leaves m_pos behind it. Example: "\li-720 x" gives the word li
// with parameter -720, and m_pos stands on the x.
void VEditorRtfReader::readControl(Control &control)
{
    control.start = m_pos;
    ++m_pos; // the backslash
    if (m_pos >= m_size) {
        control.symbol = 0;
        return;
    }
    const char c = m_data[m_pos];
    if (!isLetter(c)) {
        control.symbol = c;
        ++m_pos;
        if (c == '\'') {
            int value = -1;
            // Both hex digits are needed: \'e4 gives 14 * 16 + 4 = 228. If they are missing or
            // wrong, hasParam stays false and the bytes behind the quote are read as ordinary
            // input.
            if (m_pos + 1 < m_size) {
                const int hi = hexValue(m_data[m_pos]), lo = hexValue(m_data[m_pos + 1]);
                if (hi >= 0 && lo >= 0)
                    value = hi * 16 + lo;
            }
            if (value >= 0)
                m_pos += 2;
            control.hasParam = value >= 0;
            control.param = value;
        }
        return;
    }
    while (m_pos < m_size && isLetter(m_data[m_pos])) {
        // Letters beyond the buffer are counted and consumed but not stored, so an overlong word
        // does not spill into the text.
        if (control.length < 32)
            control.word[control.length] = m_data[m_pos];
        ++control.length;
        ++m_pos;
    }
    if (control.length > 32)
        control.length = 0, control.symbol = '?'; // no such word: ignored
    bool negative = false;
    // A minus belongs to the control only if a digit follows; otherwise it stays in the input as
    // text.
    if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_size && isDigit(m_data[m_pos])) {
        qint64 v = 0;
        while (m_pos < m_size && isDigit(m_data[m_pos])) {
            // Capped at every digit, so v never gets larger than ten times MaxNumber plus 9 and
            // the 64 bits are enough for any number of digits.
            v = qMin<qint64>(v * 10 + (m_data[m_pos] - '0'), MaxNumber);
            ++m_pos;
        }
        control.hasParam = true;
        control.param = int(negative ? -v : v);
    }
    // One space ends the control and is part of it; a second space is already text.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;
}

void VEditorRtfReader::openGroup()
{
    m_skipChars = 0;
    if (m_stack.empty()) {
        State root;
        root.groupStart = m_pos;
        m_stack.push_back(root);
        ++m_pos;
        return;
    }
    // skipGroup has already moved m_pos behind the enclosing group, so the brace seen here must
    // not be opened any more.
    if (starWithoutDestination())
        return;
    const Dest dest = m_stack.back().dest;
    m_stack.back().first = false;
    // Limits the stack on deeply nested input. The group that would go too deep is left out whole,
    // and reading continues after it with the result marked as damaged.
    if (int(m_stack.size()) >= MaxDepth) {
        m_damaged = true;
        skipGroup(m_pos, false, false);
        return;
    }
    if (dest == FontEntry || dest == ColorTable) {
        skipGroup(m_pos, false, false); // alternative names, panose data
        return;
    }
    State s = m_stack.back();
    s.groupStart = m_pos;
    s.first = true;
    s.star = false;
    // A group inside the font table describes one font; closeGroup finishes that font when the
    // group ends.
    if (dest == FontTable)
        s.dest = FontEntry;
    m_stack.push_back(std::move(s));
    ++m_pos;
}

void VEditorRtfReader::closeGroup()
{
    ++m_pos;
    m_skipChars = 0;
    if (m_stack.empty())
        return;
    const Dest dest = m_stack.back().dest;
    // Catches a font whose name has no closing ';'. After a proper ';' nothing is pending and
    // finishFont returns at once.
    if (dest == FontEntry || dest == FontTable)
        finishFont();
    // \deff gives a font number, which can be turned into an index only when the table is
    // complete. The open groups get the result too, as text may follow without any \f.
    if (dest == FontTable) {
        m_doc.m_defaultFont = m_fontIndex.value(m_deff, 0);
        for (State &s : m_stack)
            s.chr.font = m_doc.m_defaultFont;
    }
    // Text after the last \par still becomes a paragraph. It must be ended before the pop, because
    // endParagraph takes its formats from the top state, and m_done then makes Read ignore
    // whatever follows.
    if (m_stack.size() == 1) {
        if (!m_paragraph.IsEmpty())
            endParagraph(false);
        m_done = true;
    }
    m_stack.pop_back();
}

// openGroup passes a brace at m_pos that has no state yet; the other callers pass the start of the
// group on top of the stack. That state is popped first, so an object gets the format of the text
// around it. With keep false the group is dropped.
void VEditorRtfReader::skipGroup(qsizetype groupStart, bool keep, bool inHeader)
{
    // Scans from the group's opening brace to its closing one; \bin data and
    // escaped braces do not count. The group's state, if pushed, goes.
    if (!m_stack.empty() && m_stack.back().groupStart == groupStart && m_pos > groupStart)
        m_stack.pop_back();
    qsizetype p = groupStart;
    int depth = 0;
    while (p < m_size) {
        const char c = m_data[p];
        if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            ++p;
            if (--depth == 0)
                break;
        } else if (c == '\\') {
            ++p;
            if (p >= m_size)
                break;
            // Steps over the backslash and its symbol together, so \{ and \} do not change the
            // depth.
            if (!isLetter(m_data[p])) {
                ++p;
                continue;
            }
            const qsizetype w = p;
            while (p < m_size && isLetter(m_data[p]))
                ++p;
            // The bytes after \bin are raw and may contain braces. In "{\bin3 }}}}" the first
            // three closing braces are data and the fourth ends the group.
            const bool bin = p - w == 3 && std::memcmp(m_data + w, "bin", 3) == 0;
            if (p < m_size && m_data[p] == '-')
                ++p;
            qint64 n = 0;
            while (p < m_size && isDigit(m_data[p])) {
                n = qMin<qint64>(n * 10 + (m_data[p] - '0'), MaxNumber);
                ++p;
            }
            if (p < m_size && m_data[p] == ' ')
                ++p;
            // Limited to what is left, so a length beyond the input ends the scan as an
            // unterminated group.
            if (bin)
                p += qMin<qint64>(n, m_size - p);
        } else {
            ++p;
        }
    }
    m_pos = p;
    if (depth != 0) {
        m_damaged = true; // cut short: an unterminated group is not kept
        return;
    }
    if (!keep)
        return;
    const QByteArray raw(m_data + groupStart, p - groupStart);
    // Loose settings read before this group are stored first, which keeps the header in its source
    // order.
    if (inHeader) {
        if (!m_headerControls.isEmpty())
            m_doc.m_header.append(std::exchange(m_headerControls, {}));
        m_doc.m_header.append(raw);
    } else {
        addObject(raw);
    }
}

// Marks the border between head and text, once. From then on unknown document settings are
// dropped, and groups that are kept become objects in the paragraph instead of header pieces.
void VEditorRtfReader::startContent()
{
    if (m_content)
        return;
    m_content = true;
    if (!m_headerControls.isEmpty())
        m_doc.m_header.append(std::exchange(m_headerControls, {}));
}

// Table for turning bytes of 0x80 and above into characters: that of the current font if its code
// page is known, else the document's. m_fontCodePages has the same indexes as the document's
// fonts.
const char16_t *VEditorRtfReader::currentTable() const
{
    int page = m_codePage;
    const int font = m_stack.back().chr.font;
    if (font >= 0 && font < m_fontCodePages.size() && m_fontCodePages.at(font) > 0)
        page = m_fontCodePages.at(font);
    return VEditorCodePage::table(page).data();
}

bool VEditorRtfReader::starWithoutDestination()
{
    // "{\*" must be followed by a destination word; anything else makes the
    // whole group an unknown destination.
    const State &s = m_stack.back();
    // first is still set only if nothing but \* has been seen in the group. The outermost group is
    // exempt, as cutting it out would take the whole document.
    if (!s.star || !s.first || s.dest != Normal || m_stack.size() < 2)
        return false;
    skipGroup(s.groupStart, true, !m_content);
    return true;
}

// Takes everything up to the next brace, backslash or line end. Line ends are mere layout in RTF
// and are skipped by Read.
void VEditorRtfReader::readPlainText()
{
    if (starWithoutDestination())
        return;
    State &s = m_stack.back();
    s.first = false;
    const qsizetype start = m_pos;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    qsizetype from = start;
    if (m_skipChars > 0) {
        const qsizetype n = qMin<qsizetype>(m_skipChars, m_pos - from);
        from += n;
        m_skipChars -= int(n);
    }
    if (from >= m_pos)
        return;
    // Font names and the colour table have no current font to go by, so they use the document's
    // code page.
    const char16_t *table = s.dest == Normal ? currentTable() : VEditorCodePage::table(m_codePage).data();
    // A fixed buffer avoids allocating for each run of text; 600 bytes go through in pieces of
    // 256, 256 and 88.
    char16_t local[256];
    while (from < m_pos) {
        const qsizetype n = qMin<qsizetype>(m_pos - from, 256);
        qsizetype k = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // Control bytes other than the tab are dropped, so a raw 0 byte cannot pose as an
            // object mark.
            const uchar b = uchar(m_data[from + i]);
            if (b == '\t')
                local[k++] = u'\t';
            else if (b >= 0x20)
                local[k++] = b < 0x80 ? char16_t(b) : table[b];
        }
        addText(local, k);
        from += n;
    }
}

// The top state's destination decides what characters mean: document text, part of a font name, or
// separators of the colour table.
void VEditorRtfReader::addText(const char16_t *chars, qsizetype count)
{
    if (count <= 0)
        return;
    State &s = m_stack.back();
    switch (s.dest) {
    case Normal:
        startContent();
        m_paragraph.AppendText(QStringView(chars, count), s.chr);
        break;
    case FontTable:
    case FontEntry:
        for (qsizetype i = 0; i < count; ++i) {
            if (chars[i] == u';')
                finishFont();
            else
                m_fontName += QChar(chars[i]);
        }
        break;
    case ColorTable:
        // The colour values came in as controls; here just the ';' counts, which closes an entry.
        // "{\colortbl;\red255\green0\blue0;}" gives the automatic colour at index 0 and red at
        // index 1.
        for (qsizetype i = 0; i < count; ++i) {
            if (chars[i] != u';')
                continue;
            if (m_doc.m_colors.size() >= MaxTableSize) {
                m_damaged = true;
                continue;
            }
            // Components that were not named are still -1 and count as 0, so "\red255;" is pure
            // red.
            m_doc.m_colors.append(m_colorSet ? VEditorRgb(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue))
                                             : VEditorColorAuto);
            m_red = m_green = m_blue = -1;
            m_colorSet = false;
        }
        break;
    }
}

void VEditorRtfReader::addChar(char16_t c)
{
    if (c == 0)
        return; // a 0 character would pose as an object mark
    m_stack.back().first = false;
    addText(&c, 1);
}

// The raw group becomes one object at the current place of the text, with the format of the group
// it stands in.
void VEditorRtfReader::addObject(const QByteArray &rtf)
{
    startContent();
    m_paragraph.AppendObject(rtf, m_stack.back().chr);
}

// May be called more often than there are fonts: at ';', at the next \f and at the end of an entry
// or the table. With neither a number nor a name pending it does nothing.
void VEditorRtfReader::finishFont()
{
    if (m_fontNumber < 0 && m_fontName.trimmed().isEmpty())
        return;
    QString name;
    for (QChar c : std::as_const(m_fontName))
        if (c.unicode() >= 0x20)
            name += c;
    m_font.name = name.trimmed();
    // The pending values are reset here as well, or they would leak into the next entry.
    if (m_doc.m_fonts.size() >= MaxTableSize) {
        m_damaged = true; // no real document has that many; lookups stay short
        m_font = {};
        m_fontName.clear();
        m_fontNumber = -1;
        return;
    }
    // The first font with a number wins in lookups. A repeated number still gets its own entry, so
    // indexes into the fonts and their code pages stay the same.
    if (!m_fontIndex.contains(m_fontNumber))
        m_fontIndex.insert(m_fontNumber, int(m_doc.m_fonts.size()));
    m_doc.m_fonts.append(m_font);
    // Charset 2 is the symbol charset, which names no code page of text; its bytes are read
    // through 1252.
    m_fontCodePages.append(m_font.charset == 2 ? 1252 : VEditorCodePage::fromCharset(m_font.charset));
    m_font = {};
    m_fontName.clear();
    m_fontNumber = -1;
}


// The paragraph format is the one in force at the end of the paragraph, not at its start, as RTF
// defines it. A cell end puts the paragraph into the table even without \intbl.
void VEditorRtfReader::endParagraph(bool cellEnd)
{
    startContent();
    const State &s = m_stack.back();
    m_paragraph.Format() = s.para;
    m_paragraph.SetInTable(s.inTable || cellEnd);
    m_paragraph.SetCellEnd(cellEnd);
    m_paragraph.SetMarkFormat(s.chr);
    // Has to run before the append, because it closes the row on the last paragraph stored so far.
    if (!m_paragraph.IsInTable())
        closeOpenRow();
    m_doc.m_paragraphs.append(std::move(m_paragraph));
    // A moved-from paragraph has no defined content, so the next one starts from a new object.
    m_paragraph = VEditorParagraph();
}

void VEditorRtfReader::closeOpenRow()
{
    // A table that ends without \row ends its last row all the same: any
    // reader takes the next paragraph out of the table only after a row end.
    if (m_doc.m_paragraphs.isEmpty())
        return;
    VEditorParagraph &last = m_doc.m_paragraphs.last();
    if (last.IsCellEnd() && !last.IsRowEnd())
        last.SetRowEnd(true, m_row);
}

// Text left over without \cell becomes the row's last cell. The row definition is taken at this
// point, so a \trowd that stands after the cells counts too.
void VEditorRtfReader::endRow()
{
    startContent();
    if (!m_paragraph.IsEmpty())
        endParagraph(true);
    if (!m_doc.m_paragraphs.isEmpty()) {
        VEditorParagraph &last = m_doc.m_paragraphs.last();
        if (last.IsCellEnd() && !last.IsRowEnd())
            last.SetRowEnd(true, m_row);
    }
}

void VEditorRtfReader::handleControl(const Control &control)
{
    if (m_stack.empty())
        return;
    State &s = m_stack.back();
    // Leaves first untouched, so that the next word is still seen as the group's destination.
    if (control.length == 0 && control.symbol == '*') {
        s.star = true;
        return;
    }
    if (m_skipChars > 0) {
        // Fallback characters of \u: a control counts as one.
        --m_skipChars;
        return;
    }
    if (control.length == 0) {
        // The state behind s is gone when this returns true, so s must not be used then.
        if (starWithoutDestination())
            return;
        const char c = control.symbol;
        s.first = false;
        switch (c) {
        case '\'':
            if (control.hasParam) {
                // Text bytes go through the font's table, bytes in the font and colour tables
                // through 1252. Without valid hex digits nothing is added.
                if (s.dest == Normal)
                    addChar(currentTable()[control.param]);
                else
                    addChar(VEditorCodePage::table(1252)[control.param]);
            }
            break;
        case '\\': case '{': case '}': addChar(char16_t(c)); break;
        case '~': addChar(0xA0); break;
        case '-': addChar(0xAD); break;
        case '_': addChar(0x2011); break;
        // A backslash before a line end means the same as \par.
        case '\r': case '\n':
            if (s.dest == Normal)
                endParagraph(false);
            break;
        case '\t': addChar(u'\t'); break;
        default: break;
        }
        return;
    }
    // A true result may mean that the group was cut out and its state popped, so nothing below may
    // run with s.
    if (handleDestination(control))
        return;
    s.first = false;
    if (s.dest == FontTable || s.dest == FontEntry) {
        // Fonts listed in the table without braces of their own have no group end, so the next \f
        // finishes the one before.
        if (control.is("f")) {
            if (s.dest == FontTable)
                finishFont();
            m_fontNumber = control.value(0);
        } else if (control.is("fnil")) m_font.family = VEditorFont::Nil;
        else if (control.is("froman")) m_font.family = VEditorFont::Roman;
        else if (control.is("fswiss")) m_font.family = VEditorFont::Swiss;
        else if (control.is("fmodern")) m_font.family = VEditorFont::Modern;
        else if (control.is("fscript")) m_font.family = VEditorFont::Script;
        else if (control.is("fdecor")) m_font.family = VEditorFont::Decor;
        else if (control.is("ftech")) m_font.family = VEditorFont::Tech;
        else if (control.is("fbidi")) m_font.family = VEditorFont::Bidi;
        else if (control.is("fcharset")) m_font.charset = qBound(0, control.value(0), 255);
        else if (control.is("fprq")) m_font.pitch = qBound(0, control.value(0), 2);
        else if (control.is("u") && control.hasParam) {
            const int v = control.param < 0 ? control.param + 65536 : control.param;
            if (v > 0 && v <= 0xFFFF)
                m_fontName += QChar(char16_t(v));
            m_skipChars = s.uc;
        }
        return;
    }
    if (s.dest == ColorTable) {
        const int v = qBound(0, control.value(0), 255);
        if (control.is("red")) m_red = v, m_colorSet = true;
        else if (control.is("green")) m_green = v, m_colorSet = true;
        else if (control.is("blue")) m_blue = v, m_colorSet = true;
        return;
    }

    // Document-wide settings.
    if (control.is("rtf") || control.is("ansi"))
        return;
    if (control.is("ansicpg")) {
        m_codePage = control.value(1252);
        return;
    }
    if (control.is("mac")) { m_codePage = 10000; return; }
    if (control.is("pc")) { m_codePage = 437; return; }
    if (control.is("pca")) { m_codePage = 850; return; }
    if (control.is("deff")) {
        // Just the number is noted, as the font table usually comes later; closeGroup looks it up.
        m_deff = control.value(0);
        return;
    }
    if (control.is("uc")) {
        s.uc = qBound(0, control.value(1), 16);
        return;
    }
    if (control.is("u")) {
        if (control.hasParam) {
            // The parameter is a signed 16-bit number, so codes above 32767 come as negative ones:
            // -4096 + 65536 = 61440. A value still out of range becomes '?', and addChar drops a
            // 0.
            const int v = control.param < 0 ? control.param + 65536 : control.param;
            addChar(v >= 0 && v <= 0xFFFF ? char16_t(v) : u'?');
        }
        // The characters that follow are a substitute for readers without Unicode and would show
        // up as a second copy of the character.
        m_skipChars = s.uc;
        return;
    }
    if (control.is("bin")) {
        // Binary data outside a picture carries no text.
        m_pos += qMin<qint64>(qMax(0, control.value(0)), m_size - m_pos);
        return;
    }
    // Each handler returns true once it has consumed the word, so the later ones see just what the
    // earlier ones do not know.
    if (handleCharControl(control) || handleParaControl(control) || handleTableControl(control))
        return;

    // Controls that stand for one character. 0x0B for \line is the paragraph's LineBreak.
    static const struct { std::string_view word; char16_t c; } specials[] = {
        {"tab", u'\t'}, {"line", 0x0B}, {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"enspace", 0x2002}, {"emspace", 0x2003}, {"qmspace", 0x2005}};
    const std::string_view word(control.word, control.length);
    for (const auto &sp : specials)
        if (word == sp.word) {
            addChar(sp.c);
            return;
        }
    if (control.is("par")) {
        endParagraph(false);
        return;
    }
    // Nested tables are flattened: their cells and rows are treated like those of the outer table.
    if (control.is("cell") || control.is("nestcell")) {
        endParagraph(true);
        return;
    }
    if (control.is("row") || control.is("nestrow")) {
        endRow();
        return;
    }
    // Anything else before the text is a document setting kept as it came
    // (page size, margins, tab width); later it has no place in the model.
    if (!m_content && m_stack.size() == 1) {
        // The trimmed copy loses the ending space, but the controls stay apart when joined because
        // each begins with a backslash.
        m_headerControls += QByteArrayView(m_data + control.start, m_pos - control.start).trimmed();
    }
}

// Acts on the first word of a nested group, the one place where a destination can be named. True
// means that the word is used up, and perhaps the whole group with it.
bool VEditorRtfReader::handleDestination(const Control &control)
{
    State &s = m_stack.back();
    if (!s.first || m_stack.size() < 2)
        return false;
    const QByteArrayView w = control.name();
    if (s.dest == FontEntry || s.dest == ColorTable || s.dest == FontTable)
        return false;
    // A second table would replace entries whose indexes earlier text already uses.
    if ((control.is("fonttbl") && m_fontTableRead) || (control.is("colortbl") && m_colorTableRead)) {
        skipGroup(s.groupStart, false, false); // only the first table counts
        return true;
    }
    if (control.is("fonttbl")) {
        m_fontTableRead = true;
        s.dest = FontTable;
        s.first = false;
        m_doc.m_fonts.clear();
        m_fontIndex.clear();
        m_fontCodePages.clear();
        return true;
    }
    if (control.is("colortbl")) {
        m_colorTableRead = true;
        s.dest = ColorTable;
        s.first = false;
        m_doc.m_colors.clear();
        return true;
    }
    if (control.is("field") || control.is("fldrslt")) {
        s.first = false; // transparent: the result is ordinary text
        return true;
    }
    // With \* any word not handled above is cut out, known or not. Before the text starts the
    // piece goes to the header, unless it is inline like a picture; that one becomes an object and
    // so starts the text.
    if (s.star || isOpaqueDestination(w)) {
        const bool inHeader = !m_content && !isInlineDestination(w);
        skipGroup(s.groupStart, true, inHeader);
        return true;
    }
    return false;
}

// Changes the top state's format, which text added later in the group takes on. The exact
// underline words must stay ahead of the prefix test, which turns the remaining styles into a
// single underline; words starting with ulc are kept out of it.
bool VEditorRtfReader::handleCharControl(const Control &c)
{
    VEditorCharFormat &f = m_stack.back().chr;
    // Looks up the colour itself, so the colour table has to be read before the text that refers
    // to it. An index outside the table gives the automatic colour.
    auto color = [&](int index) {
        return index >= 0 && index < m_doc.m_colors.size() ? m_doc.m_colors.at(index) : VEditorColorAuto;
    };
    if (c.is("plain")) {
        f = VEditorCharFormat();
        f.font = m_doc.m_defaultFont;
    } else if (c.is("b")) f.bold = c.on();
    else if (c.is("i")) f.italic = c.on();
    else if (c.is("ul")) f.underline = c.on() ? VEditorCharFormat::UnderlineSingle : VEditorCharFormat::UnderlineNone;
    else if (c.is("ulnone")) f.underline = VEditorCharFormat::UnderlineNone;
    else if (c.is("uldb")) f.underline = c.on() ? VEditorCharFormat::UnderlineDouble : VEditorCharFormat::UnderlineNone;
    else if (c.is("uld")) f.underline = c.on() ? VEditorCharFormat::UnderlineDotted : VEditorCharFormat::UnderlineNone;
    else if (c.is("ulw")) f.underline = c.on() ? VEditorCharFormat::UnderlineWords : VEditorCharFormat::UnderlineNone;
    else if (c.startsWith("ul") && !c.startsWith("ulc"))
        f.underline = c.on() ? VEditorCharFormat::UnderlineSingle : VEditorCharFormat::UnderlineNone;
    else if (c.is("strike") || c.is("striked")) f.strike = c.on();
    else if (c.is("super")) f.vertical = VEditorCharFormat::Superscript;
    else if (c.is("sub")) f.vertical = VEditorCharFormat::Subscript;
    else if (c.is("nosupersub")) f.vertical = VEditorCharFormat::Baseline;
    else if (c.is("f")) {
        // Maps the file's font number to an index in the document; a number missing from the table
        // gives the default font.
        f.font = m_fontIndex.value(c.value(0), m_doc.m_defaultFont);
    } else if (c.is("fs")) f.size = qBound(1, c.value(24), 3276);
    else if (c.is("cf")) f.color = color(c.value(0));
    else if (c.is("highlight") || c.is("chcbpat")) f.highlight = color(c.value(0));
    else
        return false;
    return true;
}

// Changes the top state's paragraph format, which reaches the document when endParagraph copies
// it. Lengths are clamped to MaxLength on either side of 0.
bool VEditorRtfReader::handleParaControl(const Control &c)
{
    State &s = m_stack.back();
    VEditorParaFormat &p = s.para;
    const int v = qBound(-MaxLength, c.value(0), MaxLength);
    if (c.is("pard")) {
        // The first paragraph starts the text: whatever follows belongs to it.
        startContent();
        p = VEditorParaFormat();
        // Every \pard leaves the table; cells need a new \intbl or the cell end that endParagraph
        // sees.
        s.inTable = false;
        m_tabKind = VEditorTab::Left;
        m_tabLeader = VEditorTab::NoLeader;
    } else if (c.is("ql")) p.alignment = VEditorParaFormat::Left;
    else if (c.is("qc")) p.alignment = VEditorParaFormat::Center;
    else if (c.is("qr")) p.alignment = VEditorParaFormat::Right;
    else if (c.is("qj") || c.is("qd")) p.alignment = VEditorParaFormat::Justify;
    else if (c.is("li") || c.is("lin")) p.leftIndent = v;
    else if (c.is("ri") || c.is("rin")) p.rightIndent = v;
    else if (c.is("fi")) p.firstIndent = v;
    else if (c.is("sb")) p.spaceBefore = v;
    else if (c.is("sa")) p.spaceAfter = v;
    else if (c.is("sl")) p.lineSpacing = v;
    else if (c.is("slmult")) p.lineMultiple = c.value(0) != 0;
    else if (c.is("cbpat")) {
        const int i = c.value(0);
        p.background = i >= 0 && i < m_doc.m_colors.size() ? m_doc.m_colors.at(i) : VEditorColorAuto;
    } else if (c.is("intbl")) s.inTable = true;
    else if (c.is("itap")) s.inTable = c.value(1) > 0;
    else if (c.is("tqr")) m_tabKind = VEditorTab::Right;
    else if (c.is("tqc")) m_tabKind = VEditorTab::Center;
    else if (c.is("tqdec")) m_tabKind = VEditorTab::Decimal;
    else if (c.is("tldot") || c.is("tlmdot")) m_tabLeader = VEditorTab::Dots;
    else if (c.is("tlhyph")) m_tabLeader = VEditorTab::Hyphens;
    else if (c.is("tlul")) m_tabLeader = VEditorTab::Underline;
    else if (c.is("tlth")) m_tabLeader = VEditorTab::ThickLine;
    else if (c.is("tleq")) m_tabLeader = VEditorTab::Equals;
    else if (c.is("tx") || c.is("tb")) {
        // Kind and leader come before the position that uses them: "\tqr\tldot\tx5000" makes a
        // right tab with dots at 5000. Both are reset afterwards, even if the tab was left out at
        // the limit, so they do not pass to the next one.
        if (p.tabs.size() < 256)
            p.tabs.append({v, c.is("tb") ? int(VEditorTab::Bar) : m_tabKind, m_tabLeader});
        m_tabKind = VEditorTab::Left;
        m_tabLeader = VEditorTab::NoLeader;
    } else
        return false;
    return true;
}

// Collects the row definition. Attributes of a cell come before the \cellx that closes it:
// "\trowd\clcbpat2\cellx3000\cellx6000" gives a cell ending at 3000 with colour 2 and a plain one
// ending at 6000. Exact words must stay ahead of the prefix tests, which keep the remaining
// attributes as raw text in extra.
bool VEditorRtfReader::handleTableControl(const Control &c)
{
    const QByteArray raw = QByteArray(m_data + c.start, m_pos - c.start).trimmed();
    const int v = qBound(-MaxLength, c.value(0), MaxLength);
    if (c.is("trowd")) {
        startContent();
        // The definition stays in force until the next \trowd, so a row without one of its own
        // uses that of the row before.
        m_row = VEditorTableRow();
        m_cell = VEditorTableCell();
        m_border = NoBorder;
    } else if (c.is("trgaph")) m_row.gap = v;
    else if (c.is("trleft")) m_row.left = v;
    else if (c.is("trql")) m_row.alignment = 0;
    else if (c.is("trqc")) m_row.alignment = 1;
    else if (c.is("trqr")) m_row.alignment = 2;
    else if (c.is("cellx")) {
        m_cell.right = v;
        // Cells beyond the limit are left out, but m_cell is still reset so that nothing carries
        // over to the next definition.
        if (m_row.cells.size() < 1024)
            m_row.cells.append(m_cell);
        m_cell = VEditorTableCell();
        m_border = NoBorder;
    } else if (c.is("clcbpat")) {
        const int i = c.value(0);
        m_cell.background = i >= 0 && i < m_doc.m_colors.size() ? m_doc.m_colors.at(i) : VEditorColorAuto;
    } else if (c.startsWith("tr")) {
        if (c.startsWith("trbrdr"))
            m_border = RowBorder;
        m_row.extra += raw;
    } else if (c.startsWith("cl")) {
        if (c.startsWith("clbrdr"))
            m_border = CellBorder;
        m_cell.extra += raw;
    } else if (c.startsWith("brdr") || c.startsWith("brsp")) {
        // Words such as \brdrs do not say whose border they describe, so m_border remembers the
        // last \trbrdr or \clbrdr word. With neither in force, as for borders of a paragraph, the
        // word is consumed and dropped.
        if (m_border != NoBorder)
            (m_border == RowBorder ? m_row.extra : m_cell.extra) += raw;
    } else
        return false;
    return true;
}
