#include "VIVADlg.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"
#include "VIVA.h"
#include "VIVAGrid.h"
#include "VIVATable.h"

#include "VException.h"

VIVADlg::VIVADlg(VIVA &owner, QWidget *parent)
    : VArchiviReferenceDlg(parent), m_owner(owner), m_table(std::make_unique<VIVATable>(owner.GetDatabase()))
{
    setObjectName(QStringLiteral("VIVADlg"));
    SetPlacementName(QStringLiteral("VIVADlg"));
    setWindowTitle(VArchiviLoadString(15603));
    try {
        m_table->Open();
    } catch (const VException &e) {
        e.ReportError();
    }
    m_grid = std::make_unique<VIVAGrid>(*m_table);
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

VIVADlg::~VIVADlg()
{
    DestroyView();
}

int VIVADlg::View(VIVA &owner, QWidget *parent)
{
    VIVADlg dlg(owner, parent);
    dlg.exec();
    owner.Load();
    VIVA::s_Sink.SinkAdvise(reinterpret_cast<qintptr>(&owner));
    return 1;
}

int VIVADlg::Export(VIVA &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15423), QStringLiteral("I.V.A."));
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VIVADlg::Import(VIVA &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15423), VArchiviLoadString(15424));
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    return 1;
}
