#pragma once
#include "veditor_export.h"
#include "VEditorFont.h"
#include "VEditorKey.h"
#include "VEditorListParagraph.h"
#include <QByteArray>
#include <QList>
#include <QString>

// A rich text: paragraphs (VEditorListParagraph) with the font and colour
// tables they refer to, and the document-level groups of the RTF it was read
// from (style sheet, lists, information, page setup) kept as they were so
// that writing the document back loses none of them.
class VEDITOR_EXPORT VEditorDocument : public VEditorListParagraph {
public:
    // Plain-text forms of WriteText and GetText.
    enum TextFlag {
        TextSingleLine = 0, // paragraph and line breaks become one blank
        TextLines = 1       // paragraphs and line breaks end with CR LF
    };

    VEditorDocument();

    // Reads an RTF buffer; a buffer that does not start with "{\rtf" is plain
    // text, one paragraph per line. Returns false when the input was damaged
    // or refused in part; the document then holds what could be read.
    bool Load(const QByteArray &buffer);
    bool Load(const char *text, qsizetype length);
    // Writes the document as RTF.
    void Save(QByteArray &buffer) const;
    QByteArray Save() const;

    // Plain text: at most limit characters (negative: no limit); flag is a
    // TextFlag. Embedded objects give no text.
    void WriteText(QString &out, int limit = -1, int flag = TextLines) const;
    QString GetText(VEditorPosition from, VEditorPosition to) const;

    // No paragraph, or a single empty one.
    bool IsEmpty() const;
    void Empty();
    // Appends text as new paragraphs (one per line) in the default format.
    void Add(const QString &text);
    void AddDocument(const VEditorDocument &other);
    // Takes over the other document's content, leaving it empty.
    void Move(VEditorDocument &other);
    void Copy(const VEditorDocument &other);

    VEditorPosition GetStart() const { return {}; }
    VEditorPosition GetEnd() const;
    // Positions outside the document are brought to its nearest place.
    VEditorPosition Clamp(VEditorPosition position) const;

    // Inserts text (line ends start new paragraphs) in the format of the
    // character before position; returns the position after it.
    VEditorPosition Insert(VEditorPosition position, const QString &text);
    VEditorPosition Insert(VEditorPosition position, const VEditorDocument &other);
    void Remove(VEditorPosition from, VEditorPosition to);
    // Moves the range into target (emptied first, then holding this
    // document's tables).
    void Extract(VEditorPosition from, VEditorPosition to, VEditorDocument &target);
    // The same without removing the range from this document.
    void CopyRange(VEditorPosition from, VEditorPosition to, VEditorDocument &target) const;
    // Makes the document times copies of itself, each following the end of
    // the one before as Insert at the end would, in time linear in the
    // result; 0 empties it.
    void Repeat(int times);
    // Cuts the document at position: the rest goes into rest.
    void Split(VEditorPosition position, VEditorDocument &rest);

    // Next key after the key's position, delimited by open and close; the
    // key's position is left at it. Returns 0 when there is none.
    int FindKey(QChar open, QChar close, VEditorKey &key) const;
    // Replaces the whole key (braces included) by text, in the format of the
    // key's first character; null removes it. The key's position moves past
    // the inserted text.
    void ReplaceKey(VEditorKey &key, const QString *text);
    void ReplaceKey(VEditorKey &key, const VEditorDocument &other);

    // Adds indents (twips) to paragraphs from..to (inclusive, bounded).
    void AddParagraphIndent(int left, int right, int from, int to);

    const QList<VEditorFont> &GetFonts() const { return m_fonts; }
    int GetDefaultFont() const { return m_defaultFont; }
    int FindFont(const VEditorFont &font) const;
    int AddFont(const VEditorFont &font);
    // The first font of that face, added with no family when there is none.
    int AddFontNamed(const QString &name);
    const QList<VEditorColor> &GetColors() const { return m_colors; }
    // First equal entry of the colour table, or -1.
    int FindColor(VEditorColor color) const;
    int AddColor(VEditorColor color);
    const QList<QByteArray> &GetHeaderGroups() const { return m_header; }
    // The tables as a whole, for converters that carry them elsewhere and back.
    void SetFonts(const QList<VEditorFont> &fonts, int defaultFont) { m_fonts = fonts; m_defaultFont = defaultFont; }
    void SetColors(const QList<VEditorColor> &colors) { m_colors = colors; }
    void SetHeaderGroups(const QList<QByteArray> &header) { m_header = header; }
    VEditorCharFormat DefaultCharFormat() const;

    bool operator==(const VEditorDocument &) const = default;

private:
    friend class VEditorRtfReader;
    friend class VEditorRtfWriter;
    void loadPlainText(const QString &text);
    VEditorParagraph importParagraph(const VEditorParagraph &p, const VEditorDocument &from);

    QList<VEditorFont> m_fonts;
    int m_defaultFont = 0;
    QList<VEditorColor> m_colors;
    QList<QByteArray> m_header;
};
