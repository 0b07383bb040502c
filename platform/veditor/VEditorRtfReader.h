#pragma once
#include "veditor_export.h"
#include "VEditorCharFormat.h"
#include "VEditorDocument.h"
#include "VEditorParaFormat.h"
#include <QByteArrayView>
#include <QHash>
#include <QVarLengthArray>

// Reads RTF into a document: the font and colour tables, character and
// paragraph formats, tables, and everything else (pictures, fields' codes,
// unknown destinations, style sheets) as opaque groups that are written back
// as they came. Hostile input is read safely: groups nested deeper than
// MaxDepth are skipped, numbers are bounded and a \bin never reaches past the
// end of the buffer.
class VEDITOR_EXPORT VEditorRtfReader {
public:
    static constexpr int MaxDepth = 256;
    static constexpr int MaxTableSize = 4096; // fonts, colours

    explicit VEditorRtfReader(VEditorDocument &document);
    ~VEditorRtfReader();

    // False when the input was damaged (unbalanced groups, too deep nesting).
    bool Read(QByteArrayView data);

private:
    enum Dest { Normal, FontTable, FontEntry, ColorTable };
    // What a group inherits from its parent and may change.
    struct State {
        Dest dest = Normal;
        VEditorCharFormat chr;
        VEditorParaFormat para;
        bool inTable = false;
        int uc = 1;
        qsizetype groupStart = 0;
        bool first = true; // nothing read in the group yet
        bool star = false; // the group began with \*
    };
    struct Control;

    void readControl(Control &control);
    void handleControl(const Control &control);
    bool handleDestination(const Control &control);
    bool handleCharControl(const Control &control);
    bool handleParaControl(const Control &control);
    bool handleTableControl(const Control &control);
    void addText(const char16_t *chars, qsizetype count);
    void addChar(char16_t c);
    void addObject(const QByteArray &rtf);
    void readPlainText();
    bool starWithoutDestination();
    void skipGroup(qsizetype groupStart, bool keep, bool inHeader);
    void openGroup();
    void closeGroup();
    void endParagraph(bool cellEnd);
    void endRow();
    void closeOpenRow();
    void finishFont();
    void startContent();
    const char16_t *currentTable() const;

    VEditorDocument &m_doc;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    // Most texts nest a few groups deep: their states stay inside the
    // reader, and a description read in bulk allocates no block for them.
    QVarLengthArray<State, 8> m_stack;
    VEditorParagraph m_paragraph;
    bool m_content = false;
    bool m_damaged = false;
    bool m_done = false;
    bool m_fontTableRead = false;
    bool m_colorTableRead = false;
    int m_skipChars = 0;      // fallback characters after \u still to skip
    int m_codePage = 1252;
    // The font table's entry of each RTF font number, the first entry where
    // several share one: a run names its font by number, and a document
    // may have thousands of runs.
    QHash<int, int> m_fontIndex;
    QList<int> m_fontCodePages;
    VEditorFont m_font;
    int m_fontNumber = -1;
    QString m_fontName;
    int m_red = -1, m_green = -1, m_blue = -1;
    bool m_colorSet = false;
    int m_deff = 0;
    VEditorTableRow m_row;
    VEditorTableCell m_cell;
    // Which border the style controls (\brdr..., \brsp) that follow describe:
    // the row's after \trbrdr..., the cell's after \clbrdr..., none after
    // \trowd and \cellx. Styles of no border are dropped: kept, they would
    // land on another border once written.
    enum BorderOwner { NoBorder, RowBorder, CellBorder };
    BorderOwner m_border = NoBorder;
    QByteArray m_headerControls;
    int m_tabKind = 0;
    int m_tabLeader = 0;
};
