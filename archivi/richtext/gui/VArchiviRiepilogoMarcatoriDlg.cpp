/*
 * Gives the marcatori summary its window and passes the base dialog's substitute and delete
 * actions back to it. Loading the library registers Open with the summary class; a call then runs
 * through OpenOnDisplay to ShowWindow, where ShowOne takes the window in s_pMarcatoriDlg or has
 * the lambda build one.
 */
#include "VArchiviRiepilogoMarcatoriDlg.h"
#include "VArchiviRiepilogoMarcatori.h"

namespace {
enum { rmTitle = 8052, rmDefs = 8056 };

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
    // The constructor is public, so another instance can exist; its end must not clear the pointer
    // to the registered window.
    if (s_pMarcatoriDlg == this)
        s_pMarcatoriDlg = nullptr;
}

int VArchiviRiepilogoMarcatoriDlg::Open(VArchiviRiepilogoMarcatori &summary)
{
    return OpenOnDisplay([&summary] { return ShowWindow(summary); });
}

int VArchiviRiepilogoMarcatoriDlg::ShowWindow(VArchiviRiepilogoMarcatori &summary)
{
    return ShowOne(s_pMarcatoriDlg, [&summary]() -> VArchiviRiepilogoDlg * {
        auto *dlg = new VArchiviRiepilogoMarcatoriDlg(summary);
        s_pMarcatoriDlg = dlg;
        // The summary ends with its window.
        QObject::connect(dlg, &QObject::destroyed, [owner = &summary] {
            // This runs from the QObject destructor, after the window's own destructor has
            // finished with m_marcatori. The comparison keeps a late signal from destroying a
            // newer summary.
            if (VArchiviRiepilogoMarcatori::s_pMarcatori == owner)
                VArchiviRiepilogoMarcatori::Destroy();
        });
        return dlg;
    });
}

int VArchiviRiepilogoMarcatoriDlg::DoSubstitute()
{
    return m_marcatori.OnBnClickedBtnSost();
}

int VArchiviRiepilogoMarcatoriDlg::DoDelete()
{
    return m_marcatori.OnBnClickedBtnDel();
}
