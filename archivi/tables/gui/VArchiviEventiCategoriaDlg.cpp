#include "VArchiviEventiCategoriaDlg.h"
#include "VArchiviEventiCategoria.h"
#include "VArchiviEventiCategoriaGrid.h"
#include "VArchiviEventiCategoriaTable.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"

#include "VException.h"

VArchiviEventiCategoriaDlg::VArchiviEventiCategoriaDlg(VArchiviEventiCategoria &owner, QWidget *parent)
    : VArchiviReferenceDlg(parent), m_owner(owner),
      m_table(std::make_unique<VArchiviEventiCategoriaTable>(owner.GetDatabase()))
{
    setObjectName(QStringLiteral("VArchiviEventiCategoriaDlg"));
    setWindowTitle(VArchiviLoadString(15605));
    try {
        m_table->Open();
    } catch (const VException &e) {
        e.ReportError();
    }
    m_grid = std::make_unique<VArchiviEventiCategoriaGrid>(*m_table);
    m_grid->Load();
    Commands commands;
    commands.importId = cmdImport;
    commands.exportId = cmdExport;
    commands.closeId = cmdClose;
    commands.import = [this](QWidget *w) { return Import(m_owner, w); };
    commands.exportTo = [this](QWidget *w) { return Export(m_owner, w); };
    commands.reload = [this] {
        m_table->Open();
        m_grid->Load();
    };
    Create(m_grid.get(), std::move(commands));
    resize(300, 320);
}

VArchiviEventiCategoriaDlg::~VArchiviEventiCategoriaDlg()
{
    DestroyView();
}

int VArchiviEventiCategoriaDlg::View(VArchiviEventiCategoria &owner, QWidget *parent)
{
    VArchiviEventiCategoriaDlg dlg(owner, parent);
    dlg.exec();
    return 1;
}

int VArchiviEventiCategoriaDlg::Export(VArchiviEventiCategoria &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15072), QStringLiteral("cat"));
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VArchiviEventiCategoriaDlg::Import(VArchiviEventiCategoria &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15072), QStringLiteral("cat"));
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    return 1;
}
