#include "VArchiviRiepilogoLeggiDlg.h"
#include "VArchiviRiepilogoLeggi.h"

#include "VArchiviResource.h"

#include "VException.h"
#include "VPrompt.h"

namespace {
enum { rlTitle = 8051, rlDefs = 8055, rlMsgNoDisplay = 8049, rlMsgNotMade = 8050 };

// The library's entry point shows this window from the moment the library
// of windows is loaded.
struct rlInstall {
    rlInstall() { VArchiviRiepilogoLeggi::SetWindow(&VArchiviRiepilogoLeggiDlg::Open); }
} s_rlInstall;
} // namespace

VArchiviRiepilogoLeggiDlg *VArchiviRiepilogoLeggiDlg::s_pLeggiDlg = nullptr;

VArchiviRiepilogoLeggiDlg::VArchiviRiepilogoLeggiDlg(VArchiviRiepilogoLeggi &summary, QWidget *parent)
    : VArchiviRiepilogoDlg(summary, Ids{8041, 8040, 8032, 8033, 8039, 8038, 8034, 8018}, rlTitle, rlDefs, parent), m_leggi(summary)
{
    setObjectName(QStringLiteral("VArchiviRiepilogoLeggiDlg"));
    SetPlacementName(objectName());
}

VArchiviRiepilogoLeggiDlg::~VArchiviRiepilogoLeggiDlg()
{
    if (s_pLeggiDlg == this)
        s_pLeggiDlg = nullptr;
}

int VArchiviRiepilogoLeggiDlg::Open(VArchiviRiepilogoLeggi &summary)
{
    // A window nobody can see would answer as shown.
    if (!HasVisibleDisplay()) {
        VArchiviResource().MessageBoxId(rlMsgNoDisplay, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    return ShowWindow(summary);
}

int VArchiviRiepilogoLeggiDlg::ShowWindow(VArchiviRiepilogoLeggi &summary)
{
    if (s_pLeggiDlg) {
        s_pLeggiDlg->show();
        s_pLeggiDlg->raise();
        s_pLeggiDlg->activateWindow();
        s_pLeggiDlg->Refresh();
        return 1;
    }
    try {
        auto *dlg = new VArchiviRiepilogoLeggiDlg(summary);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        // The summary ends with its window.
        QObject::connect(dlg, &QObject::destroyed, [owner = &summary] {
            if (VArchiviRiepilogoLeggi::s_pLeggi == owner)
                VArchiviRiepilogoLeggi::Destroy();
        });
        s_pLeggiDlg = dlg;
        dlg->show();
        dlg->Refresh();
    } catch (const VException &e) {
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(rlMsgNotMade).arg(e.message()),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    return 1;
}

int VArchiviRiepilogoLeggiDlg::DoSubstitute()
{
    return m_leggi.OnBnClickedBtnSost();
}

int VArchiviRiepilogoLeggiDlg::DoDelete()
{
    return m_leggi.OnBnClickedBtnDel();
}
