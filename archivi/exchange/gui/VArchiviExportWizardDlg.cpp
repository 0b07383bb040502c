#include "VArchiviExportWizardDlg.h"
#include "VArchiviExportWizardDlgDati.h"
#include "VArchiviExportWizardDlgDest.h"
#include "VArchiviExportWizardDlgRiassunto.h"
#include "VArchiviExportWizardDlgSelect.h"
#include "VWizardButtons.h"

#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VPrompt.h"

#include <QApplication>

VArchiviExportWizardDlg::VArchiviExportWizardDlg(VdbDatabase *database, QWidget *parent)
    : QWizard(parent), m_model(database)
{
    setObjectName(QStringLiteral("VArchiviExportWizardDlg"));
    setWindowTitle(VArchiviLoadString(15077));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    VWizardButtonTexts(*this);
    if (m_model.HasDatiPage())
        setPage(pageDati, new VArchiviExportWizardDlgDati(m_model));
    setPage(pageSelect, new VArchiviExportWizardDlgSelect(m_model));
    setPage(pageDest, new VArchiviExportWizardDlgDest(m_model));
    setPage(pageRiassunto, new VArchiviExportWizardDlgRiassunto(m_model));
    setStartId(m_model.HasDatiPage() ? pageDati : pageSelect);
    resize(640, 520);
}

VArchiviExportWizardDlg::~VArchiviExportWizardDlg() = default;

void VArchiviExportWizardDlg::accept()
{
    auto *summary = static_cast<VArchiviExportWizardDlgRiassunto *>(page(pageRiassunto));
    try {
        summary->Run();
    } catch (const VException &e) {
        e.ReportError();
    }
    QWizard::accept();
}

void VArchiviExportWizard(VdbDatabase *database)
{
    if (!database)
        database = VArchiviGetCurDatabase(1);
    if (VArchiviCreate::s_aArchiviCreate.empty()) {
        VPrompt::Current().MessageBox(VArchiviLoadString(15076), VPrompt::MB_ICONEXCLAMATION);
        return;
    }
    QWidget *main = QApplication::activeWindow();
    {
        VArchiviExportWizardDlg sheet(database, main);
        sheet.exec();
    }
    if (main)
        main->activateWindow();
}
