/*
 * Connects the general editor view to the suite's markup object. Commands reach OnCmdMsg, which
 * serves the markup's own ids first, then the base view, then, if a property allows it, the parent
 * widget. Paste and drop share another path: offersDocumentData recognises the clipboard format,
 * the markup decides whether it accepts such data and turns it into text, and InsertData puts that
 * text in the view. Content in other formats stays with the base class.
 */
#include "VEditor.h"
#include "VClipboard.h"
#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VEditorDialogs.h"
#include "VEditorDocument.h"
#include "VEditorRuntime.h"
#include "VRichTextCommands.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// The markup view is the editing view of every host once the library's
// widgets are loaded.
struct RegisterEditor {
    RegisterEditor() { VEditorRuntime::SetDefaultViewClass(&VEditor::CreateObject); }
} s_registerEditor;
} // namespace

VEditor::VEditor(QWidget *parent) : VEditorView(parent), m_markup(*this)
{
    setObjectName(QStringLiteral("editor"));
}

VEditorView *VEditor::CreateObject(QWidget *parent)
{
    return new VEditor(parent);
}

int VEditor::SetEditorProperty(const QString &name, const QVariant &value)
{
    return m_markup.SetEditorProperty(name, value);
}

int VEditor::GetEditorProperty(const QString &name, int &out) const
{
    return m_markup.GetEditorProperty(name, out);
}

bool VEditor::OnCmdMsg(int id, VCmdUI *update)
{
    if (VEditorMarkup::IsCommand(id)) {
        // A non-null update asks only for the command's state; nothing is executed on this path.
        if (update) {
            update->Enable(m_markup.IsEnabled(id));
            return true;
        }
        // A disabled markup command still counts as handled, so it reaches neither the base view
        // nor the parent.
        if (!m_markup.IsEnabled(id))
            return true;
        switch (id) {
        case VEditorMarkup::CmdLegge: m_markup.OnLegge(); break;
        case VEditorMarkup::CmdMarcatore: m_markup.OnMarcatore(); break;
        case VEditorMarkup::CmdKey: m_markup.OnKey(); break;
        case VEditorMarkup::CmdBreve: m_markup.OnBreve(); break;
        case VEditorMarkup::CmdRiassunto: m_markup.OnRiassunto(); break;
        // The language dialog runs before OnLanguage is entered, and its result is passed on as it
        // is.
        case VEditorMarkup::CmdLanguage: m_markup.OnLanguage(VEditorDialogs::SelectLanguage(this)); break;
        case VEditorMarkup::CmdPrint: m_markup.OnPrintCommand(); break;
        default: break;
        }
        return true;
    }
    if (VEditorView::OnCmdMsg(id, update))
        return true;
    // Commands the view does not know go to its parent when asked to.
    if ((m_markup.GetProperties() & VEditorMarkup::PropertyCmdMsgParent) && parentWidget())
        return update ? VCmdRouter::Update(parentWidget(), *update) : VCmdRouter::Execute(parentWidget(), id);
    return false;
}

bool VEditor::ContextLoadOptionMenu(VMenuResource &menu)
{
    return m_markup.ContextLoadOptionMenu(menu);
}

QString VEditor::RenderViewText(const QByteArray &rtf, int limit, int flag)
{
    Q_UNUSED(flag);
    return VRichTextCommands::ShownText(rtf, limit);
}

void VEditor::keyPressEvent(QKeyEvent *event)
{
    // F5 marks the selection as a law and then as a marker.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        // Each call checks its own enabled state, so one of the two may do nothing while the other
        // runs. The key is consumed in either case.
        OnCmdMsg(VEditorMarkup::CmdLegge, nullptr);
        OnCmdMsg(VEditorMarkup::CmdMarcatore, nullptr);
        event->accept();
        return;
    }
    VEditorView::keyPressEvent(event);
}

bool VEditor::offersDocumentData(const QMimeData *source) const
{
    return source->hasFormat(VClipboard::MimeType(VEditorMarkup::ClipboardFormat()));
}

bool VEditor::canInsertFromMimeData(const QMimeData *source) const
{
    if (offersDocumentData(source))
        return m_markup.AcceptsDocumentData();
    return VEditorView::canInsertFromMimeData(source);
}

void VEditor::insertFromMimeData(const QMimeData *source)
{
    if (!offersDocumentData(source) || !m_markup.AcceptsDocumentData()) {
        VEditorView::insertFromMimeData(source);
        return;
    }
    VDataObject data;
    data.Attach(source);
    QString text;
    // When the markup refuses the data, nothing is inserted and the base class is not tried.
    if (m_markup.DropDocumentData(data, text))
        InsertData(text);
}

void VEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (offersDocumentData(event->mimeData()) && m_markup.AcceptsDocumentData()) {
        // The base class goes first because it may set the event's action itself; an accepted move
        // is then changed to a copy, so the source is not asked to give up its data.
        VEditorView::dragMoveEvent(event);
        if (event->isAccepted())
            event->setDropAction(Qt::CopyAction);
        return;
    }
    if (offersDocumentData(event->mimeData())) {
        event->ignore();
        return;
    }
    VEditorView::dragMoveEvent(event);
}

void VEditor::dropEvent(QDropEvent *event)
{
    if (!offersDocumentData(event->mimeData()) || !m_markup.AcceptsDocumentData()) {
        VEditorView::dropEvent(event);
        return;
    }
    VDataObject data;
    data.Attach(event->mimeData());
    QString text;
    // The conversion comes before the cursor moves, so a refused drop leaves the caret and
    // selection as they were.
    if (!m_markup.DropDocumentData(data, text)) {
        event->ignore();
        return;
    }
    // InsertData takes no position, so the cursor is first set to the character under the drop
    // point.
    setTextCursor(cursorForPosition(event->position().toPoint()));
    InsertData(text);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
