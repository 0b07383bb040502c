/*
 * Puts the export wizard together from pages that are all given the same model, through which the
 * choices of one page reach the next. Finish has the summary page do the export, and
 * VArchiviExportWizard shows the whole as a modal dialog.
 */
#include "VArchiviExportWizardDlg.h"
#include "VArchiviExportWizardDlgDati.h"
#include "VArchiviExportWizardDlgDest.h"
#include "VArchiviExportWizardDlgRiassunto.h"
#include "VArchiviExportWizardDlgSelect.h"
#include "VArchiviRunWizard.h"
#include "VWizardButtons.h"

#include "VArchiviResource.h"

#include "VException.h"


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
    // Must follow the same condition as setPage above, or the wizard would start on a page that
    // isn't there. By default QWizard goes on in order of rising ids, so the Page enum sets the
    // sequence.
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
        // A failed export is reported and the wizard closes all the same.
        e.ReportError();
    }
    QWizard::accept();
}

void VArchiviExportWizard(VdbDatabase *database)
{
    VArchiviRunWizard(database, 15076, [](VdbDatabase *db, QWidget *main) {
        VArchiviExportWizardDlg sheet(db, main);
        sheet.exec();
    });
}
