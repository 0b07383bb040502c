#pragma once
#include "veditor_export.h"
#include "VEditorDocument.h"
#include <QByteArray>
#include <QHash>

// Writes a document as RTF 1 in Windows-1252 with \u escapes for the other
// characters, so that any RTF reader and VEditorRtfReader read it back to the
// same document.
class VEDITOR_EXPORT VEditorRtfWriter {
public:
    explicit VEditorRtfWriter(const VEditorDocument &document);
    QByteArray Write();

private:
    void writeTables();
    void writeParagraph(int index);
    void writeRowDefinition(const VEditorTableRow &row);
    void writeCharFormat(const VEditorCharFormat &format);
    void writeText(const VEditorParagraph &paragraph, int from, int to, int &object, bool ansi);
    bool usesDocumentCodePage(int font) const;
    void control(const char *word);
    void control(const char *word, int value);
    int colorIndex(VEditorColor color);
    const VEditorTableRow *rowOf(int paragraph) const;

    const VEditorDocument &m_doc;
    QList<VEditorColor> m_colors;
    QHash<VEditorColor, int> m_colorIndex;
    QByteArray m_out;
    bool m_inRow = false;
    bool m_needSpace = false; // the last control word needs a delimiter before text
    VEditorCharFormat m_current;
};
