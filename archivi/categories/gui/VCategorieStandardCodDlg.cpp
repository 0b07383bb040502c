/*
 * Runs the renumbering of a category view as a modal dialog. The constructor loads the level
 * patterns and shows them in a grid; accept passes the chosen scope to the renumbering object and
 * starts it. The grid model is built on that object's rows, so accept copies no pattern back.
 * Afterwards the view is queried again and the sink of the category table is advised.
 */
#include "VCategorieStandardCodDlg.h"
#include "VCategorieStandardView.h"

#include "VArchiviResource.h"
#include "VGridView.h"
#include "VProgress.h"

#include "VCategorieStandardButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The levels come before the grid that shows them.
VCategorieStandardCod &initCod(VCategorieStandardCod &cod)
{
    // Runs from the member initializers, because m_core takes the rows in its own constructor and
    // Init has to have filled them by then. This relies on m_cod being declared before m_core.
    cod.Init();
    return cod;
}
} // namespace

VCategorieStandardCodDlg::VCategorieStandardCodDlg(VCategorieStandardView *view, QWidget *parent)
    : VResizableDialog(parent), m_pView(view), m_cod(view ? &view->GetTable() : nullptr),
      m_core(initCod(m_cod).Rows())
{
    setObjectName(QStringLiteral("VCategorieStandardCodDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VCategorieStandardCod"));
    const VResourceLanguage &res = VArchiviResource();
    setWindowTitle(QStringLiteral("Ricodifica"));
    m_all = new QRadioButton(res.LoadString(idAll), this);
    m_all->setObjectName(QStringLiteral("all"));
    m_selected = new QRadioButton(res.LoadString(idSelected), this);
    m_selected->setObjectName(QStringLiteral("selected"));
    // Without a view or a selected row the second choice is disabled and all rows are the preset;
    // with a selection, the selection is the preset.
    const bool hasSelection = view && view->HasSelectedRows();
    m_selected->setEnabled(hasSelection);
    (hasSelection ? m_selected : m_all)->setChecked(true);
    m_grid = new VGridView(&m_core, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("controlId", int(idGrid));
    // Return belongs to the value being typed, not to OK.
    auto *buttons = VCategorieStandardButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_all);
    layout->addWidget(m_selected);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(600, 320);
    // Work begins at the pattern of the first level.
    if (m_core.RowGetCount() > 0)
        m_core.MoveFocus(1, m_core.ColFind(VCategorieStandardCodGrid::ColPattern));
    m_grid->setFocus();
}

VCategorieStandardCodDlg::~VCategorieStandardCodDlg() = default;

void VCategorieStandardCodDlg::accept()
{
    // A pattern still being typed is taken first; a refused one keeps the
    // dialog open.
    if (!m_grid->CommitEditor())
        return;
    m_cod.SetSelectedOnly(m_selected->isChecked() ? 1 : 0);
    std::unique_ptr<VProgress> progress = VProgress::Create();
    // The ids are collected whichever choice is set; the choice itself travels separately through
    // SetSelectedOnly.
    const QList<long> selected = m_pView ? m_pView->GetSelectedIds() : QList<long>();
    m_cod.Renumber(selected, progress.get());
    // The progress window goes before the view loads its rows again.
    progress.reset();
    if (m_pView) {
        m_pView->Requery();
        VCategorieStandardTable::s_Sink.SinkAdvise(qintptr(0), m_pView);
    }
    VResizableDialog::accept();
}
