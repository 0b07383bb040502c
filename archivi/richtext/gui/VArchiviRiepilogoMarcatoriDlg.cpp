#include "VArchiviRiepilogoMarcatoriDlg.h"
#include "VArchiviRiepilogoMarcatori.h"

#include "VArchiviResource.h"

#include "VException.h"
#include "VPrompt.h"

namespace {
enum { rmTitle = 8052, rmDefs = 8056, rmMsgNoDisplay = 8049, rmMsgNotMade = 8050 };

// The library's entry point shows this window from the moment the library
// of windows is loaded.
struct rmInstall {
    rmInstall() { VArchiviRiepilogoMarcatori::SetWindow(&VArchiviRiepilogoMarcatoriDlg::Open); }
} s_rmInstall;
} // namespace

VArchiviRiepilogoMarcatoriDlg *VArchiviRiepilogoMarcatoriDlg::s_pMarcatoriDlg = nullptr;

VArchiviRiepilogoMarcatoriDlg::VArchiviRiepilogoMarcatoriDlg(VArchiviRiepilogoMarcatori &summary, QWidget *parent)
    : VArchiviRiepilogoDlg(summary, Ids{9309, 9310, 9315, 9311, 9312, 9313, 9314, 9316}, rmTitle, rmDefs, parent), m_marcatori(summary)
{
    setObjectName(QStringLiteral("VArchiviRiepilogoMarcatoriDlg"));
    SetPlacementName(objectName());
}

VArchiviRiepilogoMarcatoriDlg::~VArchiviRiepilogoMarcatoriDlg()
{
    if (s_pMarcatoriDlg == this)
        s_pMarcatoriDlg = nullptr;
}

int VArchiviRiepilogoMarcatoriDlg::Open(VArchiviRiepilogoMarcatori &summary)
{
    // A window nobody can see would answer as shown.
    if (!HasVisibleDisplay()) {
        VArchiviResource().MessageBoxId(rmMsgNoDisplay, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    return ShowWindow(summary);
}

int VArchiviRiepilogoMarcatoriDlg::ShowWindow(VArchiviRiepilogoMarcatori &summary)
{
    if (s_pMarcatoriDlg) {
        s_pMarcatoriDlg->show();
        s_pMarcatoriDlg->raise();
        s_pMarcatoriDlg->activateWindow();
        s_pMarcatoriDlg->Refresh();
        return 1;
    }
    try {
        auto *dlg = new VArchiviRiepilogoMarcatoriDlg(summary);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        // The summary ends with its window.
        QObject::connect(dlg, &QObject::destroyed, [owner = &summary] {
            if (VArchiviRiepilogoMarcatori::s_pMarcatori == owner)
                VArchiviRiepilogoMarcatori::Destroy();
        });
        s_pMarcatoriDlg = dlg;
        dlg->show();
        dlg->Refresh();
    } catch (const VException &e) {
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(rmMsgNotMade).arg(e.message()),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    return 1;
}

int VArchiviRiepilogoMarcatoriDlg::DoSubstitute()
{
    return m_marcatori.OnBnClickedBtnSost();
}

int VArchiviRiepilogoMarcatoriDlg::DoDelete()
{
    return m_marcatori.OnBnClickedBtnDel();
}
