#pragma once
#include "veditor_gui_export.h"
#include "VResizableDialog.h"

class QAction;
class QToolBar;
class VEditorFrameInfo;
class VEditorRuntime;
class VEditorView;

// The editor in a window of its own: a rich text edited with the format
// commands on a toolbar, kept with OK or dropped with Annulla. Read-only
// texts are shown without OK.
class VEDITOR_GUI_EXPORT VEditorFrame : public VResizableDialog {
    Q_OBJECT
public:
    VEditorFrame(const QByteArray &rtf, const QString &title, const VEditorFrameInfo &info,
                 const VEditorRuntime *runtime = nullptr, QWidget *parent = nullptr);

    VEditorView *GetView() const { return m_view; }
    QToolBar *GetToolBar() const { return m_toolBar; }

private:
    void updateCommands();

    VEditorView *m_view;
    QToolBar *m_toolBar;
    QList<QAction *> m_actions;
};

// Edits rtf in the editor frame; 1 when the user kept the text (rtf then
// holds it and info the plain text, cut to its limit), else 0.
VEDITOR_GUI_EXPORT int VEditorFrameEdit(QByteArray &rtf, const QString &title, VEditorFrameInfo &info,
                                        const VEditorRuntime *runtime = nullptr, QWidget *parent = nullptr);
