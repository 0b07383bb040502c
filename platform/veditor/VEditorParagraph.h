#pragma once
#include "veditor_export.h"
#include "VEditorCharFormat.h"
#include "VEditorParaFormat.h"
#include "VEditorTableRow.h"
#include <QByteArray>
#include <QList>
#include <QString>

// One paragraph: its characters, the character formats over them (runs), the
// embedded objects and the paragraph's own format. An embedded object takes
// s_ObjectTextSize characters of the text: a 0 character followed by
// placeholders; the k-th 0 character of the text is the k-th object.
// A manual line break is the character LineBreak, a tab is '\t'.
//
// Table cells are paragraphs too: a paragraph inside a table carries the
// in-table flag, the last paragraph of a cell the cell-end flag and the last
// paragraph of a row also the row-end flag together with the row definition.
class VEDITOR_EXPORT VEditorParagraph {
public:
    static const int s_ObjectTextSize;
    static const QChar ObjectMark;
    static const QChar ObjectFiller;
    static const QChar LineBreak;

    struct Run {
        int length = 0;
        VEditorCharFormat format;
        bool operator==(const Run &) const = default;
    };

    VEditorParagraph() = default;
    explicit VEditorParagraph(const QString &text, const VEditorCharFormat &format = {});

    const QString &GetText() const { return m_text; }
    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.isEmpty(); }
    QString GetText(int from, int to) const;

    // Replaces count characters at position by text, which takes the format
    // of the character before position (of the one at it at the start). A
    // count of 0 inserts, a null text deletes. Objects inside the replaced
    // range go with it. Returns false for a range outside the paragraph.
    bool ReplaceText(int position, int count, const QString *text);
    void InsertText(int position, const QString &text, const VEditorCharFormat &format);
    void AppendText(QStringView text, const VEditorCharFormat &format);
    void AppendObject(const QByteArray &rtf, const VEditorCharFormat &format);

    const QList<Run> &GetRuns() const { return m_runs; }
    VEditorCharFormat GetCharFormat(int position) const;
    // Format that text typed at position takes: that of the character before it.
    VEditorCharFormat GetInsertFormat(int position) const;
    void SetCharFormat(int from, int to, const VEditorCharFormat &format);
    // Applies a change to every run between from and to.
    template<typename F> void ChangeCharFormat(int from, int to, F change);

    const VEditorCharFormat &GetMarkFormat() const { return m_markFormat; }
    void SetMarkFormat(const VEditorCharFormat &format) { m_markFormat = format; }

    const QList<QByteArray> &GetObjects() const { return m_objects; }
    // Index of the object whose mark stands at position, or -1.
    int ObjectAt(int position) const;

    VEditorParaFormat &Format() { return m_format; }
    const VEditorParaFormat &Format() const { return m_format; }

    bool IsInTable() const { return m_inTable; }
    bool IsCellEnd() const { return m_cellEnd; }
    bool IsRowEnd() const { return m_rowEnd; }
    const VEditorTableRow &GetRow() const { return m_row; }
    void SetInTable(bool on) { m_inTable = on; }
    void SetCellEnd(bool on) { m_cellEnd = on; }
    void SetRowEnd(bool on, const VEditorTableRow &row = {}) { m_rowEnd = on; m_row = on ? row : VEditorTableRow(); }

    // Cuts the paragraph at position: this keeps the text before it, the
    // returned paragraph the rest together with the cell and row ends.
    VEditorParagraph Split(int position);
    // Makes the content times copies of itself in a row (at least one), in
    // time linear in the result.
    void Repeat(int times);
    // Joins another paragraph's content to the end of this one; this keeps its
    // paragraph format and takes over the other's cell and row ends.
    void Join(const VEditorParagraph &other);

    // Character index remapping used when a paragraph moves into a document
    // with other font and colour tables.
    template<typename F> void RemapFormats(F map);

    bool operator==(const VEditorParagraph &) const = default;

private:
    int objectIndexBefore(int position) const;
    void splitRunAt(int position);
    void normalise();

    QString m_text;
    QList<Run> m_runs;
    VEditorCharFormat m_markFormat;
    QList<QByteArray> m_objects;
    VEditorParaFormat m_format;
    bool m_inTable = false;
    bool m_cellEnd = false;
    bool m_rowEnd = false;
    VEditorTableRow m_row;
};

template<typename F> void VEditorParagraph::ChangeCharFormat(int from, int to, F change)
{
    from = qBound(0, from, GetLength());
    to = qBound(from, to, GetLength());
    if (from == to)
        return;
    splitRunAt(from);
    splitRunAt(to);
    int pos = 0;
    for (Run &r : m_runs) {
        if (pos >= from && pos < to)
            change(r.format);
        pos += r.length;
    }
    normalise();
}

template<typename F> void VEditorParagraph::RemapFormats(F map)
{
    for (Run &r : m_runs)
        map(r.format);
    map(m_markFormat);
    normalise();
}
