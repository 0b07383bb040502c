#pragma once
#include "veditor_export.h"
#include "VEditorColor.h"
#include <QByteArray>
#include <QString>

class VEditorFontInfo;
class VEditorParagraphInfo;

// The editing operations of a rich text, whether a view's editing control
// (VEditorView) or a stand-alone core without a window (VEditorDocumentCore).
// Positions count characters from the start of the text, one more at the end
// of every paragraph. Formatting acts on the selection.
class VEDITOR_EXPORT VEditorCore {
public:
    // Find options.
    enum FindFlags : unsigned { FindMatchCase = 1, FindWholeWord = 2 };

    // A key found by FindKey: the search starts at position; start is the
    // opening character, end the place just after the closing one.
    struct Key {
        int position = 0;
        int start = 0;
        int end = 0;
        QString text;
        void Reset() { *this = Key(); }
        void Skip() { position = end; }
    };

    virtual ~VEditorCore();

    virtual bool IsReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;

    // True when a selection exists; start and end then bound it (start <
    // end), else both are the cursor.
    virtual bool GetSelection(int &start, int &end) const = 0;
    virtual int GetCursor() const = 0;
    // Puts the cursor there, without selection.
    virtual void SetCursor(int position) = 0;
    // Selects start..end; the cursor goes to end.
    virtual void SetSelection(int start, int end) = 0;
    virtual void SetSelectionAll() = 0;
    // Inserts text at the cursor (the selection is not replaced: it ends),
    // in the format of the character before; the cursor goes after it.
    virtual void InsertData(const QString &text) = 0;
    // Deletes the selection.
    virtual void Remove() = 0;

    virtual void SetFontColor(VEditorColor color) = 0;
    virtual void SetFontHilightColor(VEditorColor color) = 0;
    virtual void SetParagraphBackgroundColor(VEditorColor color) = 0;
    virtual void SetCellBackgroundColor(VEditorColor color) = 0;
    // The attributes of the info's mask, on the selection.
    virtual void SetFontInfo(const VEditorFontInfo &info) = 0;
    virtual void SetParagraphInfo(const VEditorParagraphInfo &info) = 0;

    virtual void SetModify(bool modified = true) = 0;
    virtual bool GetModify() const = 0;

    virtual QByteArray GetDataRTF() const = 0;
    // Loads a stored rich text (plain text passes as it is); the cursor goes
    // to the start and the text counts as unchanged.
    virtual void SetData(const QByteArray &buffer) = 0;
    // Plain text, at most limit characters (negative: all); flag as
    // VEditorDocument::WriteText.
    virtual QString GetDataText(int limit = -1, int flag = 1) const = 0;
    virtual void Empty() = 0;
    // Redrawing on or off during long changes; nothing for a core without window.
    virtual void EnableRefresh(bool enable);

    // The text the positions count: paragraphs end with
    // QChar::ParagraphSeparator (none after the last).
    virtual QString GetPositionText() const = 0;
    int GetLength() const { return int(GetPositionText().size()); }

    // Finds text from a position on and selects it; its position, or -1.
    int FindText(const QString &text, unsigned flags, int from);
    // Replaces every occurrence; the number replaced.
    int ReplaceAllText(const QString &find, const QString &replace, unsigned flags);
    // The next key (open..close inside one paragraph, the innermost pair)
    // from the key's position; 0 when none.
    int FindKey(Key &key, QChar open = QLatin1Char('{'), QChar close = QLatin1Char('}')) const;

    // Finds text in a position text as FindText does; -1 when none.
    static int FindIn(const QString &haystack, const QString &text, unsigned flags, int from);
};
