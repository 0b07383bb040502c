/*
 * Keeps the pages in a stacked widget, the model page at index 0 and the save page at index 1; a
 * null m_savePage marks a models-only run, and the methods branch on it. Next stores the model
 * choice, moves the sheet on and shows the save page, Back returns to the model page, and Finish
 * closes the dialog once the save page agrees. Page changes end in UpdateButtons, which derives
 * the buttons from the page index and m_bFinishEnabled.
 */
#include "CArchivioNewSheetDlg.h"
#include "CNewPage.h"
#include "COpenSaveArchivioDlg.h"

#include "CArchivioNewSheet.h"
#include "VArchiviBrowserResource.h"
#include "VPrompt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The sheet is held by reference and its parts are handed to the pages, so it must outlive the
// dialog.
CArchivioNewSheetDlg::CArchivioNewSheetDlg(CArchivioNewSheet &sheet, QWidget *parent, const QString *modelsPath)
    : VResizableDialog(parent), m_sheet(sheet), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("CArchivioNewSheetDlg"));
    SetPlacementName(QStringLiteral("CArchivioNewSheet"));
    setWindowTitle(VArchiviBrowserString(15001));
    m_modelPage = new CNewPage(sheet.m_new, modelsPath, m_pages);
    m_pages->addWidget(m_modelPage);
    if (!sheet.IsModelsOnly()) {
        m_savePage = new COpenSaveArchivioDlg(sheet.m_save, true, m_pages);
        m_pages->addWidget(m_savePage);
        // The flag is stored whichever page is shown; UpdateButtons combines it with the page
        // index.
        connect(m_savePage, &COpenSaveArchivioDlg::WizardFinishEnabled, this, [this](bool enabled) {
            m_bFinishEnabled = enabled;
            UpdateButtons();
        });
        // Calls the base accept by name: the override here would run Finish and ask the save page
        // a second time.
        connect(m_savePage, &COpenSaveArchivioDlg::WizardFinish, this, [this] { VResizableDialog::accept(); });
    }
    m_back = new QPushButton(VArchiviBrowserString(15515), this);
    m_back->setObjectName(QStringLiteral("back"));
    m_next = new QPushButton(VArchiviBrowserString(15516), this);
    m_next->setObjectName(QStringLiteral("next"));
    m_finish = new QPushButton(VArchiviBrowserString(15517), this);
    m_finish->setObjectName(QStringLiteral("finish"));
    m_cancel = new QPushButton(VArchiviBrowserString(15503), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_back, m_next, m_finish, m_cancel}) {
        // With auto-default on, a focused button would take Enter for itself; off, Enter goes to
        // the default that UpdateButtons picks.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connect(m_back, &QPushButton::clicked, this, &CArchivioNewSheetDlg::Back);
    connect(m_next, &QPushButton::clicked, this, &CArchivioNewSheetDlg::Next);
    connect(m_finish, &QPushButton::clicked, this, &CArchivioNewSheetDlg::Finish);
    connect(m_cancel, &QPushButton::clicked, this, &CArchivioNewSheetDlg::reject);
    connect(m_modelPage, &CNewPage::ModelChosen, this, [this] {
        if (m_savePage)
            Next();
        else
            VResizableDialog::accept();
    });
    UpdateButtons();
    resize(720, 460);
}

CArchivioNewSheetDlg::~CArchivioNewSheetDlg() = default;

int CArchivioNewSheetDlg::CurrentPage() const
{
    return m_pages->currentIndex();
}

void CArchivioNewSheetDlg::UpdateButtons()
{
    const bool first = CurrentPage() == 0;
    m_back->setVisible(m_savePage != nullptr);
    m_next->setVisible(m_savePage != nullptr);
    m_back->setEnabled(!first);
    m_next->setEnabled(first);
    // On the model page of a full run Finish is disabled even when the flag is true; on the save
    // page it follows the flag, and without a save page it is always enabled.
    m_finish->setEnabled(m_savePage ? !first && m_bFinishEnabled : true);
    (first && m_savePage ? m_next : m_finish)->setDefault(true);
}

bool CArchivioNewSheetDlg::ConfirmModel()
{
    // Must come before the test, which reads the model name the page's choice is saved to.
    m_sheet.m_new.SaveData();
    if (!m_sheet.m_new.m_strModel.isEmpty())
        return true;
    return VPrompt::Current().MessageBox(VArchiviBrowserString(15473), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION)
           == VPrompt::IDYES;
}

bool CArchivioNewSheetDlg::Next()
{
    if (!m_savePage || CurrentPage() != 0 || !ConfirmModel())
        return false;
    // The sheet moves first, so the save page is activated only after the sheet has made its own
    // change.
    m_sheet.GoToSavePage();
    m_pages->setCurrentIndex(1);
    m_savePage->OnSetActive();
    m_savePage->NameEdit()->setFocus();
    UpdateButtons();
    return true;
}

void CArchivioNewSheetDlg::Back()
{
    if (CurrentPage() == 0)
        return;
    m_pages->setCurrentIndex(0);
    m_modelPage->OnSetActive();
    UpdateButtons();
}

bool CArchivioNewSheetDlg::Finish()
{
    if (!m_savePage) {
        // The model alone: whoever asked for it decides what no model
        // means (the browser asks before it makes an empty archive).
        m_sheet.m_new.SaveData();
        VResizableDialog::accept();
        return true;
    }
    // The page test comes first, so the save page is not asked to finish while the model page is
    // shown. A refusal leaves the dialog open.
    if (CurrentPage() != 1 || !m_savePage->OnWizardFinish())
        return false;
    VResizableDialog::accept();
    return true;
}

void CArchivioNewSheetDlg::accept()
{
    // Enter presses the default button of the page shown.
    if (m_savePage && CurrentPage() == 0)
        Next();
    else
        Finish();
}
