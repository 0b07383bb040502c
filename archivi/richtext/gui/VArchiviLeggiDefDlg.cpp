/*
 * Shows a summary's substitution texts in an editable grid and stores them as rows are left. The
 * table belongs to the summary, so the window is used in pairs of calls: Unload before the table
 * is replaced, Reload once the new one is there.
 */
#include "VArchiviLeggiDefDlg.h"
#include "VArchiviLeggiDefGrid.h"
#include "VArchiviRiepilogoTAGGrid.h"
#include "VArchiviRiepilogoTags.h"

#include "VArchiviResource.h"

#include "VGridView.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum { defTitleLeggi = 8063, defTitleMarcatori = 8064, defClose = 8060 };
} // namespace

VArchiviLeggiDefDlg::VArchiviLeggiDefDlg(VArchiviRiepilogoTags &summary, VArchiviRiepilogoTAGGrid *owner, QWidget *parent)
    : VResizableDialog(parent), m_summary(summary), m_owner(owner),
      m_grid(std::make_unique<VArchiviLeggiDefGrid>(summary.GetSide()))
{
    const bool laws = summary.IsLaws();
    setObjectName(laws ? QStringLiteral("VArchiviLeggiDefDlg") : QStringLiteral("VArchiviMarcatoriDefDlg"));
    setWindowTitle(VArchiviLoadString(laws ? defTitleLeggi : defTitleMarcatori));
    // The placement is kept under the object name, so the name has to be set first; laws and
    // markers thus have separate placements.
    SetPlacementName(objectName());
    setModal(false);
    m_grid->SetOwnerGrid(owner);
    m_view = new VGridView(m_grid.get(), this);
    m_view->setObjectName(laws ? QStringLiteral("grid8032") : QStringLiteral("grid9301"));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(VArchiviLoadString(defClose), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("button2"));
    // Otherwise Enter could press this button and close the window.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &VArchiviLeggiDefDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(420, 340);
    Reload();
    m_view->setFocus();
}

VArchiviLeggiDefDlg::~VArchiviLeggiDefDlg()
{
    // Left to Qt, the view would be deleted as a child after the m_grid member it points to.
    delete m_view;
}

void VArchiviLeggiDefDlg::Unload()
{
    m_view->CommitEditor();
    m_grid->CommitRow();
    m_grid->Reload(nullptr);
}

void VArchiviLeggiDefDlg::Reload()
{
    if (m_owner)
        m_owner->SetDropFormat(m_grid->GetClipboardFormat());
    m_grid->Reload(m_summary.FindDefTable());
    m_view->ApplyColumns();
}

bool VArchiviLeggiDefDlg::StorePending()
{
    // The editor's text must reach the grid before the row is stored; if the editor refuses, the
    // row is not tried.
    return m_view->CommitEditor() && m_grid->CommitRow();
}

void VArchiviLeggiDefDlg::reject()
{
    // Escape or Chiudi stores the row being typed into; a row the table
    // refuses keeps the window open on it.
    if (StorePending())
        VResizableDialog::reject();
}
