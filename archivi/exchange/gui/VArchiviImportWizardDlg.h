#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviImportDestModel.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviImportSelBancheModel.h"
#include "VArchiviImportSrcModel.h"

#include <QWizard>

class VArchiviImportWizardDlgWeb;
class VdbDatabase;

// The archive import wizard: the kind of source, then export files in a
// folder tree, the web list or the archives of another database, the
// destination, and the summary whose Finish imports.
//
// The pages follow the source chosen first: going back and choosing another
// source leaves the pages of the first out of the way.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlg : public QWizard {
    Q_OBJECT
public:
    enum Page { pageFonte, pageWeb, pageSrc, pageSelOrigDB, pageSelBanche, pageDest, pageRiep };

    explicit VArchiviImportWizardDlg(VdbDatabase *database, QWidget *parent = nullptr);
    ~VArchiviImportWizardDlg() override;

    int nextId() const override;
    void accept() override;

    int m_nKind = VArchiviImportRiepModel::kindFiles;
    VArchiviImportSrcModel &Src() { return m_src; }
    VArchiviImportDestModel &Dest() { return m_dest; }
    VArchiviImportRiepModel &Riep() { return m_riep; }
    VArchiviImportSelBancheModel &SelBanche() { return m_selBanche; }
    VArchiviImportWizardDlgWeb *WebPage() const;

private:
    VArchiviImportSrcModel m_src;
    VArchiviImportDestModel m_dest;
    VArchiviImportRiepModel m_riep;
    VArchiviImportSelBancheModel m_selBanche;
};

// The library's entry: imports archives into the database (null: the current one).
DEDEZOV_GUI_EXPORT void VArchiviImportWizard(VdbDatabase *database);
