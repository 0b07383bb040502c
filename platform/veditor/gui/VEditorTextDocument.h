#pragma once
#include "veditor_gui_export.h"

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;
class VEditorDocument;
class VEditorFontInfo;
class VEditorParagraphInfo;

// Converts between our rich-text model and the QTextDocument the editor
// widget edits. Everything the model keeps survives a trip through the
// QTextDocument: what Qt shows natively (fonts, sizes, styles, colours,
// alignment, indents, spacing, tables) is shown, and what it cannot hold
// (font table, colour table, header groups, embedded objects, underline
// kinds, tab leaders, row definitions) rides along in user properties of
// the formats. Reading back derives every attribute from what the document
// shows now, and takes a stored property only while it still agrees with
// that, so edits made in the widget win.
//
// A QTextDocument never ends with a table and always holds one block; such
// blocks that stand for no paragraph are marked and come back only when the
// user typed into them. Uses no widget (QTextDocument is a Qt Gui class).
class VEDITOR_GUI_EXPORT VEditorTextDocument {
public:
    // Replaces the content of target with the document.
    static void ToTextDocument(const VEditorDocument &document, QTextDocument &target);
    // Reads the QTextDocument back into document (emptied first).
    static void FromTextDocument(const QTextDocument &source, VEditorDocument &document);

    // The formats that apply a change's masked attributes when merged.
    static QTextCharFormat CharFormat(const VEditorFontInfo &info);
    static QTextBlockFormat BlockFormat(const VEditorParagraphInfo &info);
};
