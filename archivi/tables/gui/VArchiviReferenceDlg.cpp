/*
 * Builds the window around a grid it does not own and finishes the current edit before acting on a
 * command. Create keeps the grid and the callbacks, then makes the menu, the view and the OK
 * button, so it has to run before StorePending or Command, which use them unchecked. Import,
 * export, OK, "Chiudi" and Esc all pass through StorePending, and a refused row stops them there.
 */
#include "VArchiviReferenceDlg.h"

#include "VGridCore.h"
#include "VGridView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

VArchiviReferenceDlg::VArchiviReferenceDlg(QWidget *parent) : VResizableDialog(parent) {}

void VArchiviReferenceDlg::Create(VGridCore *grid, Commands commands)
{
    m_grid = grid;
    m_commands = std::move(commands);
    m_menuBar = new QMenuBar(this);
    QMenu *file = m_menuBar->addMenu(QStringLiteral("File"));
    const auto add = [this, file](unsigned id, const QString &text, void (VArchiviReferenceDlg::*slot)()) {
        QAction *action = file->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, slot);
    };
    add(m_commands.importId, QStringLiteral("Import..."), &VArchiviReferenceDlg::OnImport);
    add(m_commands.exportId, QStringLiteral("Export..."), &VArchiviReferenceDlg::OnExport);
    add(m_commands.closeId, QStringLiteral("Chiudi"), &VArchiviReferenceDlg::accept);

    m_view = new VGridView(m_grid, this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setProperty("controlId", int(idGrid));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &VArchiviReferenceDlg::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(480, 320);
    m_view->setFocus();
}

// The view goes before the grid its owner keeps.
VArchiviReferenceDlg::~VArchiviReferenceDlg()
{
    DestroyView();
}

void VArchiviReferenceDlg::DestroyView()
{
    // The base destructor calls this again after a derived window has done so; the null pointer
    // makes that second delete do nothing.
    delete m_view;
    m_view = nullptr;
}

QAction *VArchiviReferenceDlg::Command(unsigned id) const
{
    // An action without data reads as id 0, so a search for 0 can return such an action.
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->data().toUInt() == id)
                return action;
    return nullptr;
}

bool VArchiviReferenceDlg::StorePending()
{
    // The open editor is committed first, then the row that takes its value; if the editor
    // refuses, the row is not tried.
    return m_view->CommitEditor() && m_grid->CommitRow();
}

void VArchiviReferenceDlg::OnImport()
{
    if (!StorePending() || !m_commands.import)
        return;
    // An answer of 0, as after a cancelled file dialog, leaves the grid as it is.
    if (m_commands.import(this) && m_commands.reload)
        m_commands.reload();
}

void VArchiviReferenceDlg::OnExport()
{
    if (StorePending() && m_commands.exportTo)
        m_commands.exportTo(this);
}

void VArchiviReferenceDlg::accept()
{
    if (!StorePending())
        return;
    // Reached only once the row is stored, so a refused close does not save the layout.
    m_view->SaveLayout();
    VResizableDialog::accept();
}

// Esc keeps what was typed: the row is stored as on OK.
void VArchiviReferenceDlg::reject()
{
    if (!StorePending())
        return;
    m_view->SaveLayout();
    VResizableDialog::reject();
}
