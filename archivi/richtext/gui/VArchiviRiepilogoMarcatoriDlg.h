#pragma once
#include "dedezov_gui_export.h"

#include "VArchiviRiepilogoDlg.h"

class VArchiviRiepilogoMarcatori;

// The window of the marcatori summary; at most one is open (s_pMarcatoriDlg), the one
// the library's entry point shows.
class DEDEZOV_GUI_EXPORT VArchiviRiepilogoMarcatoriDlg : public VArchiviRiepilogoDlg {
    Q_OBJECT
public:
    explicit VArchiviRiepilogoMarcatoriDlg(VArchiviRiepilogoMarcatori &summary, QWidget *parent = nullptr);
    ~VArchiviRiepilogoMarcatoriDlg() override;

    static VArchiviRiepilogoMarcatoriDlg *s_pMarcatoriDlg;
    // The entry point's window: without a visible display it says why and
    // answers 0; otherwise as ShowWindow.
    static int Open(VArchiviRiepilogoMarcatori &summary);
    // Shows the one window over the summary, made and refreshed the first
    // time, refreshed when it is there already; 1 when it shows, 0 (the
    // user told why) when it cannot be made. Closing it ends the summary.
    static int ShowWindow(VArchiviRiepilogoMarcatori &summary);

protected:
    int DoSubstitute() override;
    int DoDelete() override;

private:
    VArchiviRiepilogoMarcatori &m_marcatori;
};
