/*
 * Edits the subdivision names through a grid model filled from the names table. The constructor
 * opens the table on the archive's database and loads the model; accept commits the open editor
 * and saves the model through the same table object, which is therefore a member and not a local
 * of the constructor.
 */
#include "VCategorieStandardNomiDefDlg.h"

#include "VArchivi.h"
#include "VArchiviResource.h"
#include "VException.h"
#include "VGridView.h"
#include "VPrompt.h"

#include "VCategorieStandardButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMsgNotStored = 16180;
}

VCategorieStandardNomiDefDlg::VCategorieStandardNomiDefDlg(VArchivi *archive, QWidget *parent)
    : VResizableDialog(parent), m_pArchivi(archive)
{
    setObjectName(QStringLiteral("VCategorieStandardNomiDefDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VCategorieStandardNomiDef"));
    setWindowTitle(QStringLiteral("Nomi categorie"));
    // A failed open or load is reported, and the dialog is still built with the rows the model
    // holds, possibly none.
    if (archive && archive->GetDatabase()) {
        try {
            m_table.SetDatabase(archive->GetDatabase());
            m_table.Open(1);
            m_core.Load(m_table);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    m_grid = new VGridView(&m_core, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("controlId", int(idGrid));
    // Return belongs to the value being typed, not to OK.
    auto *buttons = VCategorieStandardButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(500, 560);
    // Work begins at the name of the first subdivision.
    if (m_core.RowGetCount() > 0)
        m_core.MoveFocus(1, m_core.ColFind(VCategorieStandardNomiGrid::ColNome));
    m_grid->setFocus();
}

VCategorieStandardNomiDefDlg::~VCategorieStandardNomiDefDlg() = default;

void VCategorieStandardNomiDefDlg::accept()
{
    // A value the editor refuses stops OK here: the dialog stays open and nothing is saved.
    if (!m_grid->CommitEditor())
        return;
    // The order of the tests skips Save, and with it the message, when there is no archive or no
    // row was loaded.
    if (m_pArchivi && m_core.RowGetCount() > 0 && !m_core.Save(m_table))
        VResourceLanguage::MessageBox(VArchiviResource().LoadString(kMsgNotStored), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    VResizableDialog::accept();
}
