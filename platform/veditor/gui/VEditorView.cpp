/*
 * Implements a rich-text editor widget on QTextEdit, whose QTextDocument holds the live text while
 * VEditorDocument is the model used for loading, saving and the clipboard. Content crosses between
 * the two through VEditorTextDocument, as a full conversion each time. Commands enter through
 * OnCmdMsg, which either reports the state of a command or passes it to runCommand, and that ends
 * in the same setters callers can use directly. Formatting setters do nothing while the widget is
 * read-only, and character formatting through them needs a selection. Positions are QTextCursor
 * positions throughout, so search results can be selected without translation.
 */
#include "VEditorView.h"
#include "VCmdUI.h"
#include "VEditorCommands.h"
#include "VEditorDocument.h"
#include "VEditorFindDialog.h"
#include "VEditorFontInfo.h"
#include "VEditorKeyHighlighter.h"
#include "VEditorMenus.h"
#include "VEditorParagraphInfo.h"
#include "VEditorTextDocument.h"
#include "VMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace {

// Copy and paste both use this one format name, so a selection copied here comes back through the
// model and not as plain text.
const QString kRtf = QStringLiteral("text/rtf");

// Converts the whole document on every call, so the cost grows with its size. The result is a
// separate snapshot: changing it does not change the text on screen.
VEditorDocument modelOf(const QTextDocument &text)
{
    VEditorDocument doc;
    VEditorTextDocument::FromTextDocument(text, doc);
    return doc;
}

QColor viewColor(VEditorColor c)
{
    return QColor(VEditorRed(c), VEditorGreen(c), VEditorBlue(c));
}

} // namespace

VEditorView::VEditorView(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("editorView"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // The highlighter is tied to this QTextDocument object. Loading replaces the content of that
    // object and not the object itself, so the highlighter stays attached.
    m_highlighter = new VEditorKeyHighlighter(document());
    Empty();
}

VEditorView::~VEditorView() = default;

QColor VEditorView::KeyBackground()
{
    return QColor(0xE6, 0xEE, 0xFA);
}

// --- VEditorCore ---

bool VEditorView::IsReadOnly() const
{
    return isReadOnly();
}

void VEditorView::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
}

// Both outputs are set even when the result is false; they then both equal the caret position.
// Start is never greater than end, whichever way the user dragged.
bool VEditorView::GetSelection(int &start, int &end) const
{
    const QTextCursor c = textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
    return c.hasSelection();
}

int VEditorView::GetCursor() const
{
    return textCursor().position();
}

void VEditorView::SetCursor(int position)
{
    QTextCursor c = textCursor();
    // Positions outside the text are clamped, since QTextCursor refuses a position out of range.
    // Moving without KeepAnchor also drops the selection.
    c.setPosition(qBound(0, position, GetLength()));
    setTextCursor(c);
}

// The first position becomes the anchor and the second the caret, so passing start greater than
// end gives a selection with the caret at its front. Both ends are clamped to the text.
void VEditorView::SetSelection(int start, int end)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, start, GetLength()));
    c.setPosition(qBound(0, end, GetLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void VEditorView::SetSelectionAll()
{
    selectAll();
}

void VEditorView::InsertData(const QString &text)
{
    if (isReadOnly() || text.isEmpty())
        return;
    QTextCursor c = textCursor();
    // Dropping the selection first makes this a pure insertion at the caret. With the selection
    // kept, insertText would replace the selected text.
    c.clearSelection();
    QString t = text;
    // Each carriage return and line feed pair becomes one line feed, which insertText turns into a
    // single new paragraph.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    c.insertText(t);
    setTextCursor(c);
}

void VEditorView::Remove()
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

// Applies a change to each run of equally formatted text in the selection, so a run keeps the
// attributes the change leaves alone. Runs are cut to the selection: with 3 to 8 selected and runs
// 0 to 5 and 5 to 10, the edited ranges are 3 to 5 and 5 to 8. Without a selection nothing
// happens.
void VEditorView::ChangeSelection(const std::function<void(QTextCharFormat &)> &change)
{
    QTextCursor sel = textCursor();
    if (isReadOnly() || !sel.hasSelection())
        return;
    const int start = sel.selectionStart(), end = sel.selectionEnd();
    // A second cursor does the editing, so the user's selection stays in place, and the edit block
    // makes the whole change one undo step.
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = qMax(start, f.position()), to = qMin(end, f.position() + f.length());
            if (from >= to)
                continue;
            QTextCharFormat format = f.charFormat();
            change(format);
            edit.setPosition(from);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            // This replaces the format of the range instead of merging into it. A property that
            // the change cleared therefore really disappears, which a merge could not do.
            edit.setCharFormat(format);
        }
    }
    edit.endEditBlock();
}

void VEditorView::SetFontColor(VEditorColor color)
{
    // The automatic colour is stored as no foreground at all, so the text follows the default text
    // colour instead of being fixed to one value.
    ChangeSelection([color](QTextCharFormat &f) {
        if (color == VEditorColorAuto)
            f.clearForeground();
        else
            f.setForeground(viewColor(color));
    });
}

void VEditorView::SetFontHilightColor(VEditorColor color)
{
    ChangeSelection([color](QTextCharFormat &f) {
        if (color == VEditorColorAuto)
            f.clearBackground();
        else
            f.setBackground(viewColor(color));
    });
}

// Works on whole paragraphs and needs no selection: with only a caret, start equals end and the
// loop takes the paragraph around it.
void VEditorView::SetParagraphBackgroundColor(VEditorColor color)
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    QTextCursor edit(document());
    edit.beginEditBlock();
    // The comparison includes end, so a paragraph in which the selection stops at its very first
    // position is coloured too. ChangeSelection excludes that case because no character of it is
    // selected.
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (color == VEditorColorAuto)
            f.clearBackground();
        else
            f.setBackground(viewColor(color));
        edit.setPosition(b.position());
        // The complete format is written back because merging would leave an old background in
        // place when the automatic colour asks for its removal.
        edit.setBlockFormat(f);
    }
    edit.endEditBlock();
}

// Colours the selected block of cells, or the single cell holding the caret. Outside a table it
// does nothing.
void VEditorView::SetCellBackgroundColor(VEditorColor color)
{
    if (isReadOnly())
        return;
    const QTextCursor c = textCursor();
    QTextTable *table = c.currentTable();
    if (!table)
        return;
    int row = 0, rows = 1, column = 0, columns = 1;
    // Qt reports a cell range only for a selection that spans cells. For a plain caret or text
    // selected inside one cell, the counts stay 1 and the position comes from the caret.
    if (c.hasComplexSelection()) {
        c.selectedTableCells(&row, &rows, &column, &columns);
    } else {
        const QTextTableCell cell = table->cellAt(c);
        row = cell.row();
        column = cell.column();
    }
    for (int r = row; r < row + rows; ++r) {
        for (int k = column; k < column + columns; ++k) {
            QTextTableCell cell = table->cellAt(r, k);
            QTextCharFormat f = cell.format();
            if (color == VEditorColorAuto)
                f.clearBackground();
            else
                f.setBackground(viewColor(color));
            cell.setFormat(f);
        }
    }
}

void VEditorView::SetFontInfo(const VEditorFontInfo &info)
{
    const QTextCharFormat change = VEditorTextDocument::CharFormat(info);
    // Merging can add or overwrite properties but never remove one. A request for the automatic
    // colour therefore needs the foreground cleared separately after the merge.
    const bool autoColor = (info.m_mask & VEditorFontInfo::MaskColor) && info.m_color == VEditorColorAuto;
    ChangeSelection([&](QTextCharFormat &f) {
        f.merge(change);
        if (autoColor)
            f.clearForeground();
    });
}

void VEditorView::SetParagraphInfo(const VEditorParagraphInfo &info)
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    // The merge touches every paragraph in the selection and leaves alone the attributes the info
    // does not set.
    c.mergeBlockFormat(VEditorTextDocument::BlockFormat(info));
    // As with the font colour, a merge cannot take a background away, so the automatic value goes
    // through the setter that clears it.
    if ((info.m_mask & VEditorParagraphInfo::MaskBackground) && info.m_background == VEditorColorAuto)
        SetParagraphBackgroundColor(VEditorColorAuto);
}

void VEditorView::SetModify(bool modified)
{
    document()->setModified(modified);
}

bool VEditorView::GetModify() const
{
    return document()->isModified();
}

void VEditorView::GetDocument(VEditorDocument &document) const
{
    VEditorTextDocument::FromTextDocument(*this->document(), document);
}

void VEditorView::SetDocument(const VEditorDocument &document)
{
    VEditorTextDocument::ToTextDocument(document, *this->document());
    // Clearing the stacks after the load keeps Undo from stepping back into the previous content.
    // It has to follow the conversion, which may itself record steps.
    this->document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

QByteArray VEditorView::GetDataRTF() const
{
    return modelOf(*document()).Save();
}

void VEditorView::SetData(const QByteArray &buffer)
{
    VEditorDocument doc;
    doc.Load(buffer);
    SetDocument(doc);
}

QString VEditorView::GetDataText(int limit, int flag) const
{
    QString out;
    modelOf(*document()).WriteText(out, limit, flag);
    return out;
}

// Goes through SetDocument, so emptying also discards the undo history and cannot be undone.
void VEditorView::Empty()
{
    VEditorDocument empty;
    empty.Empty();
    SetDocument(empty);
}

void VEditorView::EnableRefresh(bool enable)
{
    setUpdatesEnabled(enable);
}

QString VEditorView::GetPositionText() const
{
    // The raw text has one character per position, the last paragraph's
    // end included.
    QString text = document()->toRawText();
    // Drops the final paragraph end only if the raw text contains it. For the paragraphs "ab" and
    // "c" characterCount is 5, so a text of 5 characters loses its last one and a text of 4 stays
    // whole. Index i in the result matches cursor position i.
    if (!text.isEmpty() && text.size() == document()->characterCount())
        text.chop(1);
    return text;
}

int VEditorView::SetEditorProperty(const QString &, const QVariant &)
{
    return 0;
}

int VEditorView::GetEditorProperty(const QString &, int &) const
{
    return 0;
}

// --- commands ---

bool VEditorView::commandEnabled(int id) const
{
    using namespace VEditorCommands;
    const bool selection = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    switch (id) {
    case Copy: return selection;
    case Cut:
    case Clear: return selection && editable;
    case Paste:
    case PasteSpecial: return editable && canPaste();
    case Undo: return editable && document()->isUndoAvailable();
    case Redo: return editable && document()->isRedoAvailable();
    case SelectAll:
    case SelectWord:
    case SelectParagraph:
    case Find:
    case NextKey: return true;
    case Repeat: return !m_findText.isEmpty();
    // Commands not named above count as edits, so a new command that works on read-only text needs
    // its own case here.
    default: return editable;
    }
}

// With an update object the call only reports state and runs nothing; without one it runs the
// command if it is enabled. True means the id belongs to this view, not that anything was done: a
// disabled command also gives true.
bool VEditorView::OnCmdMsg(int id, VCmdUI *update)
{
    using namespace VEditorCommands;
    // This list is the gate to runCommand. An id handled there but absent here is never run or
    // updated.
    static const QList<int> known = {AlignCenter, Bold, Underline, Italic, Strike, AlignLeft, AlignJustify, AlignRight,
                                     TextColor, Paragraph, IndentMore, FirstIndentMore, IndentLess, FirstIndentLess, SelectWord,
                                     ParagraphBackground, SelectParagraph, Font, Highlight, NextKey, FontBigger,
                                     FontSmaller, Clear, Copy, Cut, Paste, PasteSpecial, Repeat, SelectAll, Undo, Redo,
                                     Find, Replace};
    if (!known.contains(id))
        return false;
    if (update) {
        update->Enable(commandEnabled(id));
        const QTextCharFormat f = textCursor().charFormat();
        const Qt::Alignment a = textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        switch (id) {
        // Any weight above medium counts as bold, so semi-bold text shows as checked too. The
        // toggle in runCommand uses the same test, which keeps the button and the command in
        // agreement.
        case Bold: update->SetCheck(f.fontWeight() > QFont::Medium); break;
        case Italic: update->SetCheck(f.fontItalic()); break;
        case Underline: update->SetCheck(f.underlineStyle() != QTextCharFormat::NoUnderline); break;
        case Strike: update->SetCheck(f.fontStrikeOut()); break;
        case AlignCenter: update->SetCheck((a & Qt::AlignHCenter) != 0); break;
        case AlignRight: update->SetCheck((a & Qt::AlignRight) != 0); break;
        case AlignJustify: update->SetCheck((a & Qt::AlignJustify) != 0); break;
        // Left is the fallback: it is checked whenever none of the other three alignments is set,
        // including when the block states no alignment.
        case AlignLeft: update->SetCheck(!(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))); break;
        default: break;
        }
        return true;
    }
    if (commandEnabled(id))
        runCommand(id);
    return true;
}

// The step is in half points and starts from each run's own size, so mixed sizes keep their
// differences: a step of 2 turns 10 and 14 points into 11 and 15. A run without a point size
// counts as 12, and results are held between 1 and 800.
void VEditorView::ChangeFontSize(int halfPoints)
{
    ChangeSelection([halfPoints](QTextCharFormat &f) {
        const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : 12;
        f.setFontPointSize(qBound(1.0, size + halfPoints / 2.0, 800.0));
    });
}

void VEditorView::PasteText()
{
    const QString text = QApplication::clipboard()->text();
    // The inserted text takes the format at the caret and replaces any selection. The cursor is a
    // copy, but its edits go into the shared document.
    if (!text.isEmpty())
        textCursor().insertText(text);
}

void VEditorView::SetFindText(const QString &text, unsigned flags)
{
    // A non-empty text is also what enables the Repeat command.
    m_findText = text;
    m_findFlags = flags;
}

bool VEditorView::FindNextKey()
{
    Key key;
    // The search starts where the selection ends. A found key gets selected, so the next call
    // continues behind it instead of finding it again.
    key.position = textCursor().selectionEnd();
    if (!FindKey(key))
        return false;
    SetSelection(key.start, key.end);
    return true;
}

// Does not check whether the command is allowed; OnCmdMsg asks commandEnabled first, and other
// callers must do the same. True means the id was recognised, even if the user cancelled a dialog.
bool VEditorView::runCommand(int id)
{
    using namespace VEditorCommands;
    auto toggle = [this](auto test, auto set) {
        // One state is read at the caret and its opposite goes to the whole selection, so text
        // with mixed formatting becomes uniform. The new format carries just the toggled property,
        // so the merge keeps everything else.
        const bool on = test(textCursor().charFormat());
        QTextCharFormat f;
        set(f, !on);
        QTextCursor c = textCursor();
        c.mergeCharFormat(f);
        // The merge above works on a copy of the cursor. This one reaches the widget's own cursor,
        // so with nothing selected the next typed text gets the new style.
        mergeCurrentCharFormat(f);
    };
    auto align = [this](Qt::Alignment a) {
        QTextBlockFormat f;
        f.setAlignment(a);
        textCursor().mergeBlockFormat(f);
    };
    auto indent = [this](qreal by, bool firstLine) {
        QTextCursor c = textCursor();
        QTextBlockFormat f = c.blockFormat();
        // The first-line indent may go below zero, which gives a hanging indent, while the left
        // margin stops at zero: a margin of 30 less 48 becomes 0, but a text indent of 0 less 24
        // becomes -24.
        if (firstLine)
            f.setTextIndent(f.textIndent() + by);
        else
            f.setLeftMargin(qMax<qreal>(0, f.leftMargin() + by));
        c.mergeBlockFormat(f);
    };
    switch (id) {
    case Bold:
        toggle([](const QTextCharFormat &f) { return f.fontWeight() > QFont::Medium; },
               [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
        return true;
    case Italic:
        toggle([](const QTextCharFormat &f) { return f.fontItalic(); },
               [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
        return true;
    case Underline:
        toggle([](const QTextCharFormat &f) { return f.underlineStyle() != QTextCharFormat::NoUnderline; },
               [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
        return true;
    case Strike:
        toggle([](const QTextCharFormat &f) { return f.fontStrikeOut(); },
               [](QTextCharFormat &f, bool on) { f.setFontStrikeOut(on); });
        return true;
    case AlignLeft: align(Qt::AlignLeft); return true;
    case AlignCenter: align(Qt::AlignHCenter); return true;
    case AlignRight: align(Qt::AlignRight); return true;
    case AlignJustify: align(Qt::AlignJustify); return true;
    case IndentMore: indent(48, false); return true;
    case IndentLess: indent(-48, false); return true;
    case FirstIndentMore: indent(24, true); return true;
    case FirstIndentLess: indent(-24, true); return true;
    case FontBigger: ChangeFontSize(2); return true;
    case FontSmaller: ChangeFontSize(-2); return true;
    case TextColor:
    case Highlight:
    case ParagraphBackground: {
        const QColor c = QColorDialog::getColor(Qt::black, this);
        // A cancelled colour dialog returns an invalid colour; the text stays as it was and the
        // command still counts as handled.
        if (!c.isValid())
            return true;
        const VEditorColor color = VEditorRgb(c.red(), c.green(), c.blue());
        if (id == TextColor)
            SetFontColor(color);
        else if (id == Highlight)
            SetFontHilightColor(color);
        else
            SetParagraphBackgroundColor(color);
        return true;
    }
    case Font: {
        VEditorFontInfo info;
        const QTextCharFormat f = textCursor().charFormat();
        info.m_face = f.fontFamilies().toStringList().value(0, document()->defaultFont().family());
        // The model counts size in half points, so 10.5 points becomes 21. A run without a point
        // size is offered as 24, the same 12 points that ChangeFontSize assumes.
        info.m_size = f.fontPointSize() > 0 ? qRound(f.fontPointSize() * 2) : 24;
        info.m_bold = f.fontWeight() > QFont::Medium;
        info.m_italic = f.fontItalic();
        if (info.Ask(this))
            SetFontInfo(info);
        return true;
    }
    case Paragraph: {
        VEditorParagraphInfo info;
        VEditorDocument one;
        VEditorTextDocument::FromTextDocument(*document(), one);
        const int block = textCursor().blockNumber();
        // The model can hold fewer paragraphs than the document has blocks, because marked blocks
        // that stand for no paragraph are left out. Past the end, the info keeps its initial
        // values.
        if (block < one.GetParagraphCount())
            info.From(one.GetParagraph(block).Format());
        if (info.Ask(this))
            SetParagraphInfo(info);
        return true;
    }
    case SelectWord: {
        QTextCursor c = textCursor();
        c.select(QTextCursor::WordUnderCursor);
        setTextCursor(c);
        return true;
    }
    case SelectParagraph: {
        QTextCursor c = textCursor();
        c.select(QTextCursor::BlockUnderCursor);
        setTextCursor(c);
        return true;
    }
    case SelectAll: selectAll(); return true;
    case Copy: copy(); return true;
    case Cut: cut(); return true;
    case Paste: paste(); return true;
    case PasteSpecial: PasteText(); return true;
    case Clear: Remove(); return true;
    case Undo: undo(); return true;
    case Redo: redo(); return true;
    case NextKey: FindNextKey(); return true;
    case Find:
    case Replace: {
        VEditorFindDialog dialog(this, id == Replace, this);
        dialog.exec();
        return true;
    }
    case Repeat:
        // The search continues behind the current selection and wraps once to the start of the
        // text when nothing is found, a negative result meaning no match.
        if (FindText(m_findText, m_findFlags, textCursor().selectionEnd()) < 0)
            FindText(m_findText, m_findFlags, 0);
        return true;
    default: return false;
    }
}

// --- context menu ---

bool VEditorView::ContextLoadOptionMenu(VMenuResource &)
{
    return false;
}

// Builds a new menu on each call from the standard items plus those a subclass adds in
// ContextLoadOptionMenu. The caller must delete the result. The standard menu resource has to
// contain at least one popup, as its first entry is read without a test.
QMenu *VEditorView::CreateContextMenu()
{
    QList<VMenuItem> items = VEditorMenus::ContextMenu().GetItems().first().GetItems();
    VMenuResource extra;
    if (ContextLoadOptionMenu(extra)) {
        for (const VMenuItem &popup : extra.GetItems()) {
            items.append(VMenuItem::MakeSeparator());
            // The items of an extra popup are placed directly in the menu instead of as a submenu,
            // with a separator before each group. A plain item is added as it is.
            items += popup.IsPopup() ? popup.GetItems() : QList<VMenuItem>{popup};
        }
    }
    const VMenuItem menu = VMenuItem::MakePopup(QStringLiteral("Editor"), QStringLiteral("Editor"), items);
    QMenu *popup = VMenu::CreatePopup(menu, this, this);
    popup->setObjectName(QStringLiteral("editorContextMenu"));
    VEditorMenus::SetIcons(popup);
    return popup;
}

void VEditorView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *popup = CreateContextMenu();
    VMenu::TrackPopup(popup, this, event->globalPos());
    // The menu belongs to this event, so TrackPopup must be finished with it when it returns.
    delete popup;
}

// --- clipboard ---

QMimeData *VEditorView::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    auto *mime = new QMimeData;
    // With nothing selected the caller still gets a valid but empty object, which it owns.
    if (!c.hasSelection())
        return mime;
    QTextDocument part;
    // The selection is copied into a temporary document so that the normal conversion to the model
    // can be used on just that part.
    QTextCursor(&part).insertFragment(c.selection());
    // The tables of the whole document, so fonts and colours keep their names.
    QTextFrameFormat root = part.rootFrame()->frameFormat();
    // Only properties in the user range are carried over, so the temporary document keeps its own
    // frame layout. This must happen before modelOf reads the part.
    const QMap<int, QVariant> own = document()->rootFrame()->frameFormat().properties();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (it.key() >= QTextFormat::UserProperty)
            root.setProperty(it.key(), it.value());
    part.rootFrame()->setFrameFormat(root);
    const VEditorDocument doc = modelOf(part);
    mime->setData(kRtf, doc.Save());
    QString text;
    doc.WriteText(text, -1, VEditorDocument::TextLines);
    // Programs that do not read rich text can take this plain version. Both forms come from the
    // same model.
    mime->setText(text);
    return mime;
}

// Accepts at least what insertFromMimeData handles itself, and leaves other formats to Qt.
bool VEditorView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(kRtf) || source->hasText() || QTextEdit::canInsertFromMimeData(source);
}

void VEditorView::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    // Rich text is tested first because a selection copied here carries both forms, and taking the
    // plain one would lose the formatting.
    if (source->hasFormat(kRtf)) {
        VEditorDocument doc;
        doc.Load(source->data(kRtf));
        QTextDocument part;
        VEditorTextDocument::ToTextDocument(doc, part);
        // Going through a temporary document lets the content land at the caret, since
        // ToTextDocument replaces everything in its target.
        textCursor().insertFragment(QTextDocumentFragment(&part));
        ensureCursorVisible();
        return;
    }
    // Plain text comes before Qt's own handling, so a source that offers both HTML and text is
    // inserted as text in the caret's format. Only data with neither of the two forms tested here
    // reaches the base class.
    if (source->hasText()) {
        textCursor().insertText(source->text());
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
