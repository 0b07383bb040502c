#pragma once
#include "veditor_gui_export.h"
#include "VCmdTarget.h"
#include "VEditorCore.h"

#include <QTextEdit>
#include <functional>

class QMenu;
class QTextCharFormat;
class VEditorDocument;
class VEditorKeyHighlighter;
class VMenuResource;

// The rich-text editor widget: a QTextEdit over our document model (the
// conversion keeps everything the model holds), with the editing core's
// operations, the editor's commands through the command route, keys in
// braces shown in a format of their own, and the clipboard in RTF and
// plain text for other programs.
//
// Subclasses add markup (the archive library's VEditor) through the hooks:
// editor properties, the context menu, commands and drops.
class VEDITOR_GUI_EXPORT VEditorView : public QTextEdit, public VEditorCore, public VCmdTarget {
    Q_OBJECT
public:
    explicit VEditorView(QWidget *parent = nullptr);
    ~VEditorView() override;

    // --- VEditorCore ---
    bool IsReadOnly() const override;
    void SetReadOnly(bool readOnly) override;
    bool GetSelection(int &start, int &end) const override;
    int GetCursor() const override;
    void SetCursor(int position) override;
    void SetSelection(int start, int end) override;
    void SetSelectionAll() override;
    void InsertData(const QString &text) override;
    void Remove() override;
    void SetFontColor(VEditorColor color) override;
    void SetFontHilightColor(VEditorColor color) override;
    void SetParagraphBackgroundColor(VEditorColor color) override;
    void SetCellBackgroundColor(VEditorColor color) override;
    void SetFontInfo(const VEditorFontInfo &info) override;
    void SetParagraphInfo(const VEditorParagraphInfo &info) override;
    void SetModify(bool modified = true) override;
    bool GetModify() const override;
    QByteArray GetDataRTF() const override;
    void SetData(const QByteArray &buffer) override;
    QString GetDataText(int limit = -1, int flag = 1) const override;
    void Empty() override;
    void EnableRefresh(bool enable) override;
    QString GetPositionText() const override;

    void GetDocument(VEditorDocument &document) const;
    void SetDocument(const VEditorDocument &document);

    // Editor properties that hosts set by name (see subclasses); the base
    // knows none: 0.
    virtual int SetEditorProperty(const QString &name, const QVariant &value);
    virtual int GetEditorProperty(const QString &name, int &out) const;

    // Runs the editor's own commands and tells their state.
    bool OnCmdMsg(int id, VCmdUI *update) override;

    // The context menu: the editor's entries, then the extra menu's popups
    // when the view appends any (ContextLoadOptionMenu).
    QMenu *CreateContextMenu();
    // Appends the view's own entries to menu; true when it appended any.
    virtual bool ContextLoadOptionMenu(VMenuResource &menu);

    // Colours of key text: the editor shows every key in braces with this
    // background, and the format a print command gets stays its own.
    static QColor KeyBackground();

    // The last search, for "repeat" and "find next".
    void SetFindText(const QString &text, unsigned flags = 0);
    const QString &GetFindText() const { return m_findText; }

signals:
    // A command the view does not know went to its parent; see OnCmdMsg.
    void findRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

    // Changes the character format of every piece of the selection.
    void ChangeSelection(const std::function<void(QTextCharFormat &)> &change);
    // Pastes only the plain text.
    void PasteText();
    // Finds the next key after the cursor and selects it; false when none.
    bool FindNextKey();
    void ChangeFontSize(int halfPoints);

private:
    bool runCommand(int id);
    bool commandEnabled(int id) const;

    VEditorKeyHighlighter *m_highlighter;
    QString m_findText;
    unsigned m_findFlags = 0;
};
