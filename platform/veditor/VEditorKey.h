#pragma once
#include "veditor_export.h"
#include "VEditorPosition.h"
#include <QString>

// A key found in a document: a text between an opening and a closing
// character inside one paragraph. The search position starts at the top;
// VEditorDocument::FindKey leaves it at the key found, Skip steps past it.
class VEDITOR_EXPORT VEditorKey {
public:
    void Reset() { m_position = {}; m_start = m_end = {}; m_text.clear(); }
    void Skip() { m_position = m_end; }

    const QString &GetText() const { return m_text; }
    VEditorPosition GetStart() const { return m_start; }   // at the opening character
    VEditorPosition GetEnd() const { return m_end; }       // just after the closing one
    VEditorPosition GetTextStart() const { return {m_start.paragraph, m_start.offset + 1}; }
    VEditorPosition GetTextEnd() const { return {m_end.paragraph, m_end.offset - 1}; }
    VEditorPosition GetPosition() const { return m_position; }
    void SetPosition(VEditorPosition position) { m_position = position; }

private:
    friend class VEditorDocument;
    VEditorPosition m_position;
    VEditorPosition m_start;
    VEditorPosition m_end;
    QString m_text;
};
