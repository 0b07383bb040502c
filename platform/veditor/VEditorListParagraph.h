#pragma once
#include "veditor_export.h"
#include "VEditorParagraph.h"
#include <QList>

// The paragraphs of a document, in order; table cells are paragraphs of the
// same list (see VEditorParagraph).
class VEDITOR_EXPORT VEditorListParagraph {
public:
    int GetParagraphCount() const { return int(m_paragraphs.size()); }
    const VEditorParagraph &GetParagraph(int index) const { return m_paragraphs.at(index); }
    VEditorParagraph &GetParagraph(int index) { return m_paragraphs[index]; }
    const QList<VEditorParagraph> &GetParagraphs() const { return m_paragraphs; }
    void AddParagraph(const VEditorParagraph &paragraph) { m_paragraphs.append(paragraph); }
    void InsertParagraph(int index, const VEditorParagraph &paragraph) { m_paragraphs.insert(index, paragraph); }
    void RemoveParagraph(int index) { m_paragraphs.removeAt(index); }

    // Number of occurrences of text inside the paragraphs from paragraph start
    // on (a match never spans two paragraphs; formats do not matter).
    int Find(const QString &text, bool matchCase, int start = 0) const;

    bool operator==(const VEditorListParagraph &) const = default;

protected:
    QList<VEditorParagraph> m_paragraphs;
};
