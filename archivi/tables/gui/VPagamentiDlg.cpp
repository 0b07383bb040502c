#include "VPagamentiDlg.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"
#include "VPagamenti.h"
#include "VPagamentiGrid.h"
#include "VPagamentiTable.h"

#include "VException.h"

VPagamentiDlg::VPagamentiDlg(VPagamenti &owner, QWidget *parent)
    : VArchiviReferenceDlg(parent), m_owner(owner), m_table(std::make_unique<VPagamentiTable>(owner.GetDatabase()))
{
    setObjectName(QStringLiteral("VPagamentiDlg"));
    SetPlacementName(QStringLiteral("VPagamentiDlg"));
    setWindowTitle(VArchiviLoadString(15604));
    try {
        m_table->Open();
    } catch (const VException &e) {
        e.ReportError();
    }
    m_grid = std::make_unique<VPagamentiGrid>(*m_table);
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
}

VPagamentiDlg::~VPagamentiDlg()
{
    DestroyView();
}

int VPagamentiDlg::View(VPagamenti &owner, QWidget *parent)
{
    VPagamentiDlg dlg(owner, parent);
    dlg.exec();
    VPagamenti::s_Sink.SinkAdvise(qintptr(0));
    return 1;
}

int VPagamentiDlg::Export(VPagamenti &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15435), QStringLiteral("pag"));
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VPagamentiDlg::Import(VPagamenti &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15435), QStringLiteral("pag"));
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    return 1;
}
