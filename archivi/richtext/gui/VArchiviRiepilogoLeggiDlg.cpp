/*
 * Keeps one window over a leggi summary and ties their lifetimes together. A static object hands
 * Open to the summary class at load; Open goes through the display check to ShowWindow, where
 * ShowOne uses the window in s_pLeggiDlg or calls the lambda that makes it. The substitute and
 * delete actions of the base dialog are forwarded to the summary.
 */
#include "VArchiviRiepilogoLeggiDlg.h"
#include "VArchiviRiepilogoLeggi.h"

namespace {
enum { rlTitle = 8051, rlDefs = 8055 };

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
    return OpenOnDisplay([&summary] { return ShowWindow(summary); });
}

int VArchiviRiepilogoLeggiDlg::ShowWindow(VArchiviRiepilogoLeggi &summary)
{
    return ShowOne(s_pLeggiDlg, [&summary]() -> VArchiviRiepilogoDlg * {
        auto *dlg = new VArchiviRiepilogoLeggiDlg(summary);
        s_pLeggiDlg = dlg;
        // The summary ends with its window.
        QObject::connect(dlg, &QObject::destroyed, [owner = &summary] {
            // Qt emits destroyed from the QObject destructor, so s_pLeggiDlg has been cleared by
            // then. owner is only compared, never dereferenced, and a summary that has since
            // replaced it is left alone.
            if (VArchiviRiepilogoLeggi::s_pLeggi == owner)
                VArchiviRiepilogoLeggi::Destroy();
        });
        return dlg;
    });
}

int VArchiviRiepilogoLeggiDlg::DoSubstitute()
{
    return m_leggi.OnBnClickedBtnSost();
}

int VArchiviRiepilogoLeggiDlg::DoDelete()
{
    return m_leggi.OnBnClickedBtnDel();
}
