/*
 * Shows a rich text in a dialog with a format toolbar and hands the edited text back. The frame
 * gets its view from the runtime, loads the RTF and routes the toolbar actions through VCmdRouter
 * to that view. Cursor and selection changes, as well as executed commands, refresh the state of
 * the actions. VEditorFrameEdit wraps this in one modal call and writes to its arguments after OK.
 */
#include "VEditorFrame.h"
#include "VCmdRouter.h"
#include "VEditorCommands.h"
#include "VEditorFrameInfo.h"
#include "VEditorMenus.h"
#include "VEditorResource.h"
#include "VEditorRuntime.h"
#include "VEditorView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

VEditorFrame::VEditorFrame(const QByteArray &rtf, const QString &title, const VEditorFrameInfo &info,
                           const VEditorRuntime *runtime, QWidget *parent)
    : VResizableDialog(parent)
{
    setObjectName(QStringLiteral("editorFrame"));
    setWindowTitle(title);
    SetPlacementName(QStringLiteral("VEditorFrameEdit"));
    // A temporary runtime serves when none is given: it uses the default factory and sets no
    // properties. The view is created with the frame as its parent.
    m_view = runtime ? runtime->CreateView(this) : VEditorRuntime().CreateView(this);
    m_view->setObjectName(QStringLiteral("editorView"));
    m_view->SetData(rtf);
    m_view->SetReadOnly(info.IsReadOnly());

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("editorToolBar"));
    using namespace VEditorCommands;
    // A 0 stands for a separator.
    const QList<int> ids = {Cut, Copy, Paste, 0, Bold, Italic, Underline, 0, AlignLeft, AlignCenter, AlignRight,
                            AlignJustify, 0, Font, Paragraph};
    for (int id : ids) {
        if (!id) {
            m_toolBar->addSeparator();
            continue;
        }
        // Cuts the menu name down to a button label: "&Bold\tCtrl+B" loses the shortcut after the
        // tab, then the ampersand, and leaves "Bold".
        QString text = VEditorMenus::Command(id).GetText().section(QLatin1Char('\t'), 0, 0);
        QAction *a = m_toolBar->addAction(VEditorMenus::Icon(id), text.remove(QLatin1Char('&')));
        a->setToolTip(a->text());
        VCmdRouter::SetCommandId(a, id);
        connect(a, &QAction::triggered, this, [this, id] {
            VCmdRouter::Execute(m_view, id);
            // A command can change the format without moving the cursor or selection, in which
            // case no signal would refresh the buttons.
            updateCommands();
        });
        m_actions.append(a);
    }
    // Icons where the commands have one, names for the others.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    connect(m_view, &QTextEdit::cursorPositionChanged, this, &VEditorFrame::updateCommands);
    connect(m_view, &QTextEdit::selectionChanged, this, &VEditorFrame::updateCommands);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    if (!info.IsReadOnly()) {
        QPushButton *ok = buttons->addButton(VEditorLoadString(123), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("okButton"));
    }
    QPushButton *cancel = buttons->addButton(VEditorLoadString(124), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(640, 420);
    // The data was loaded before the signals were connected, so the first state has to be fetched
    // here.
    updateCommands();
    m_view->setFocus();
}

void VEditorFrame::updateCommands()
{
    VCmdRouter::UpdateActions(m_view, m_actions);
}

int VEditorFrameEdit(QByteArray &rtf, const QString &title, VEditorFrameInfo &info, const VEditorRuntime *runtime,
                     QWidget *parent)
{
    VEditorFrame frame(rtf, title, info, runtime, parent);
    // Leaves rtf and info unchanged when the dialog is cancelled or the text is read-only.
    if (frame.exec() != QDialog::Accepted || info.IsReadOnly())
        return 0;
    rtf = frame.GetView()->GetDataRTF();
    info.TakeText(rtf);
    return 1;
}
