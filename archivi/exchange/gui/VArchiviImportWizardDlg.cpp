/*
 * Runs the import as a wizard whose route depends on the kind of source. The sheet owns the
 * models, and the pages reach them through a reference to it, so what one page stores the later
 * ones read. The first page must set the kind before the route is worked out; Finish then runs the
 * import from the summary page.
 */
#include "VArchiviImportWizardDlg.h"
#include "VArchiviImportWizardDlgDest.h"
#include "VArchiviImportWizardDlgFonte.h"
#include "VArchiviImportWizardDlgRiep.h"
#include "VArchiviImportWizardDlgSelBanche.h"
#include "VArchiviImportWizardDlgSelOrigDB.h"
#include "VArchiviImportWizardDlgSrc.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviRunWizard.h"
#include "VWizardButtons.h"

#include "VArchiviResource.h"

#include "VException.h"


VArchiviImportWizardDlg::VArchiviImportWizardDlg(VdbDatabase *database, QWidget *parent)
    : QWizard(parent), m_dest(database)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlg"));
    setWindowTitle(VArchiviLoadString(15119));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    VWizardButtonTexts(*this);
    // The pages receive the sheet while it is still being built; its models are members and so
    // already exist here.
    setPage(pageFonte, new VArchiviImportWizardDlgFonte(*this));
    setPage(pageWeb, new VArchiviImportWizardDlgWeb);
    setPage(pageSrc, new VArchiviImportWizardDlgSrc(*this));
    setPage(pageSelOrigDB, new VArchiviImportWizardDlgSelOrigDB(*this));
    setPage(pageSelBanche, new VArchiviImportWizardDlgSelBanche(*this));
    setPage(pageDest, new VArchiviImportWizardDlgDest(*this));
    setPage(pageRiep, new VArchiviImportWizardDlgRiep(*this));
    setStartId(pageFonte);
    resize(680, 540);
}

// The models are destroyed before the QWizard base deletes the pages, so a page's destructor must
// not use them.
VArchiviImportWizardDlg::~VArchiviImportWizardDlg() = default;

VArchiviImportWizardDlgWeb *VArchiviImportWizardDlg::WebPage() const
{
    // The cast holds only as long as the constructor registers this page type under pageWeb.
    return static_cast<VArchiviImportWizardDlgWeb *>(page(pageWeb));
}

// Works out the route afresh from the current page and kind. For kindBanche it runs pageFonte,
// pageSelOrigDB, pageSelBanche, pageDest, pageRiep; for kindWeb it is pageFonte, pageWeb,
// pageDest, pageRiep.
int VArchiviImportWizardDlg::nextId() const
{
    switch (currentId()) {
    case pageFonte:
        switch (m_nKind) {
        case VArchiviImportRiepModel::kindWeb:
            return pageWeb;
        case VArchiviImportRiepModel::kindBanche:
        case VArchiviImportRiepModel::kindTutti:
            return pageSelOrigDB;
        // The file and download kinds share the folder tree page.
        default:
            return pageSrc;
        }
    case pageWeb:
    case pageSrc:
    case pageSelBanche:
        return pageDest;
    case pageSelOrigDB:
        return pageSelBanche;
    case pageDest:
        return pageRiep;
    default:
        // With -1 QWizard treats the page as final and offers Finish.
        return -1;
    }
}

void VArchiviImportWizardDlg::accept()
{
    auto *summary = static_cast<VArchiviImportWizardDlgRiep *>(page(pageRiep));
    // A VException is reported here instead of passing through Qt's event handling, and the wizard
    // closes either way.
    try {
        summary->Run();
    } catch (const VException &e) {
        e.ReportError();
    }
    QWizard::accept();
}

void VArchiviImportWizard(VdbDatabase *database)
{
    VArchiviRunWizard(database, 15118, [](VdbDatabase *db, QWidget *main) {
        VArchiviImportWizardDlg sheet(db, main);
        sheet.exec();
    });
}
