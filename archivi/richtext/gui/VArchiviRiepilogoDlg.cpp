/*
 * Runs the window in which a summary is scanned, filtered and changed. A refresh passes the chosen
 * database to the shared summary, scans it, then loads the filters and fills the TAG grid. The
 * substitutions window works on a table of that same summary, so each scan or change is enclosed
 * between its Unload and its Reload. The side-specific work is left to DoSubstitute and DoDelete.
 */
#include "VArchiviRiepilogoDlg.h"
#include "VArchiviBancheDati.h"
#include "VArchiviLeggiDefDlg.h"
#include "VArchiviRiepilogoElmGrid.h"
#include "VArchiviRiepilogoTAGGrid.h"
#include "VArchiviRiepilogoTags.h"

#include "VArchiviResource.h"
#include "VFilterView.h"
#include "VFilterViewDialog.h"

#include "VGridView.h"
#include "VGuiServices.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
enum {
    rdTxtDatabase = 8053, rdTxtDel = 8054, rdTxtFilter = 8057, rdTxtSost = 8058, rdTxtRefresh = 8059,
    rdTxtClose = 8060, rdTxtCurrent = 8061, rdMsgNoDisplay = 8049, rdMsgNotMade = 8050
};
constexpr int rdBanks = 2;
} // namespace

// The TAG grid takes a reference to the element grid, so m_elmGrid must stay declared before
// m_tagGrid. The grids are not filled here; that takes a call to Refresh.
VArchiviRiepilogoDlg::VArchiviRiepilogoDlg(VArchiviRiepilogoTags &summary, const Ids &ids, int titleId, int defsTextId,
                                           QWidget *parent)
    : VResizableDialog(parent), m_summary(summary),
      m_elmGrid(std::make_unique<VArchiviRiepilogoElmGrid>(summary)),
      m_tagGrid(std::make_unique<VArchiviRiepilogoTAGGrid>(summary, *m_elmGrid))
{
    setWindowTitle(VArchiviLoadString(titleId));
    setModal(false);
    auto *label = new QLabel(VArchiviLoadString(rdTxtDatabase), this);
    label->setObjectName(QStringLiteral("label%1").arg(ids.label));
    m_database = new QComboBox(this);
    m_database->setObjectName(QStringLiteral("combo%1").arg(ids.database));
    m_database->addItem(VArchiviLoadString(rdTxtCurrent));
    // The banks by the names the other windows give them.
    for (int b = 1; b <= rdBanks; ++b)
        m_database->addItem(VArchiviBancaDatiName(static_cast<unsigned char>(b - 1)));
    // The position in the list is the summary's database choice itself: 0 is the current one, 1
    // and 2 are banks 0 and 1. Reordering the entries would select the wrong database.
    m_database->setCurrentIndex(summary.GetDatabaseChoice());
    label->setBuddy(m_database);
    m_tagView = new VGridView(m_tagGrid.get(), this);
    m_tagView->setObjectName(QStringLiteral("grid%1").arg(ids.tagGrid));
    m_elmView = new VGridView(m_elmGrid.get(), this);
    m_elmView->setObjectName(QStringLiteral("grid%1").arg(ids.elementGrid));
    m_del = Button(rdTxtDel, ids.del);
    m_defs = Button(defsTextId, ids.defs);
    m_filter = Button(rdTxtFilter, ids.filter);
    m_sost = Button(rdTxtSost, ids.sost);
    m_refresh = Button(rdTxtRefresh, 1);
    m_close = Button(rdTxtClose, 2);
    // Button turns auto-default off for all the buttons, so Enter means refresh and cannot set off
    // a deletion.
    m_refresh->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(label);
    top->addWidget(m_database, 1);
    // The TAGs above, their elements below, half the height each.
    auto *grids = new QSplitter(Qt::Vertical, this);
    grids->setObjectName(QStringLiteral("grids"));
    grids->setChildrenCollapsible(false);
    grids->addWidget(m_tagView);
    grids->addWidget(m_elmView);
    grids->setSizes({1, 1});
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_del, m_defs, m_filter, m_sost})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grids, 1);
    layout->addLayout(buttons);
    resize(640, 440);

    // The activated signal comes only from the user's choice, so setting the index in code starts
    // no scan.
    connect(m_database, &QComboBox::activated, this, [this] { Refresh(); });
    connect(m_refresh, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::Refresh);
    connect(m_close, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::reject);
    connect(m_filter, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::OnBnClickedBtnFiltrotags);
    connect(m_defs, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::OnBnClickedBtnDef);
    connect(m_sost, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::OnBnClickedBtnSost);
    connect(m_del, &QPushButton::clicked, this, &VArchiviRiepilogoDlg::OnBnClickedBtnDel);
    m_tagView->setFocus();
}

VArchiviRiepilogoDlg::~VArchiviRiepilogoDlg()
{
    // The windows over the grids and the filter items go before them.
    delete m_defDlg;
    // The filter model belongs to the filter window, so the TAG grid lets go of it before that
    // window is deleted. Qt would delete these children only after the grid members were gone,
    // hence the explicit deletes.
    m_tagGrid->SetFilterPane(nullptr);
    delete m_filterDlg;
    delete m_tagView;
    delete m_elmView;
}

VFilterViewDialog *VArchiviRiepilogoDlg::FilterDialog() const
{
    return m_filterDlg;
}

QPushButton *VArchiviRiepilogoDlg::Button(int textId, int id)
{
    auto *b = new QPushButton(VArchiviLoadString(textId), this);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    b->setAutoDefault(false);
    return b;
}

int VArchiviRiepilogoDlg::OpenOnDisplay(const std::function<int()> &show)
{
    // A window nobody can see would answer as shown.
    if (!VGuiServices::HasVisibleDisplay()) {
        VArchiviResource().MessageBoxId(rdMsgNoDisplay, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    return show();
}

// A new window is shown before its first refresh, so the scan runs with the window already open. A
// VException on that path becomes a message and the answer 0.
int VArchiviRiepilogoDlg::ShowOne(VArchiviRiepilogoDlg *existing, const std::function<VArchiviRiepilogoDlg *()> &make)
{
    if (existing) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        existing->Refresh();
        return 1;
    }
    try {
        VArchiviRiepilogoDlg *dlg = make();
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
        dlg->Refresh();
    } catch (const VException &e) {
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(rdMsgNotMade).arg(e.message()),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    return 1;
}

// The order matters: the substitutions window lets go of its table before the scan and is bound
// again at the end, when the new one exists.
void VArchiviRiepilogoDlg::Refresh()
{
    if (m_defDlg)
        m_defDlg->Unload();
    m_summary.SetDatabaseChoice(m_database->currentIndex());
    {
        // The inner block ends the progress display before the grids are filled.
        std::unique_ptr<VProgress> progress = VProgress::Create();
        m_summary.Refresh(progress.get());
    }
    // Made once and kept, its model has to be attached to the TAG grid before the filters are
    // loaded.
    if (!m_filterDlg) {
        m_filterDlg = new VFilterViewDialog(this);
        m_filterDlg->setObjectName(QStringLiteral("filterViewDialog"));
        m_tagGrid->SetFilterPane(m_filterDlg->GetPane()->GetModel());
    }
    m_tagGrid->LoadFilters();
    m_tagGrid->FillTags();
    if (m_defDlg)
        m_defDlg->Reload();
    EnableChangeButtons();
}

// Has to follow every scan, as the answer depends on the database chosen.
void VArchiviRiepilogoDlg::EnableChangeButtons()
{
    const bool enable = m_summary.IsChangeEnabled();
    m_del->setEnabled(enable);
    m_sost->setEnabled(enable);
}

void VArchiviRiepilogoDlg::OnBnClickedBtnFiltrotags()
{
    if (!m_filterDlg)
        return;
    m_filterDlg->show();
    m_filterDlg->raise();
    m_filterDlg->activateWindow();
}

void VArchiviRiepilogoDlg::OnBnClickedBtnDef()
{
    if (!m_defDlg) {
        // The constructor loads the grid itself, so only an existing window needs Reload. Closing
        // merely hides it; deleting it on close would leave m_defDlg pointing at nothing.
        m_defDlg = new VArchiviLeggiDefDlg(m_summary, m_tagGrid.get(), this);
    } else {
        m_defDlg->Reload();
    }
    m_defDlg->show();
    m_defDlg->raise();
    m_defDlg->activateWindow();
}

void VArchiviRiepilogoDlg::OnBnClickedBtnSost()
{
    if (m_defDlg)
        m_defDlg->Unload();
    DoSubstitute();
    // Runs whatever DoSubstitute answers, because the substitutions window was unloaded above and
    // must be bound again even if nothing changed.
    AfterChange();
}

void VArchiviRiepilogoDlg::OnBnClickedBtnDel()
{
    // The row being typed is committed and the table released before the deletion touches the
    // texts.
    if (m_defDlg)
        m_defDlg->Unload();
    DoDelete();
    AfterChange();
}

// Repeats the last steps of Refresh without starting a scan or changing the database choice.
void VArchiviRiepilogoDlg::AfterChange()
{
    m_tagGrid->LoadFilters();
    m_tagGrid->FillTags();
    if (m_defDlg)
        m_defDlg->Reload();
    EnableChangeButtons();
}

// A hidden substitutions window is not asked, since its own closing has already stored the pending
// row.
void VArchiviRiepilogoDlg::reject()
{
    // The substitutions window goes with this one: what is typed there is
    // stored first, or both stay open on it.
    if (m_defDlg && m_defDlg->isVisible() && !m_defDlg->StorePending())
        return;
    VResizableDialog::reject();
    close();
}
