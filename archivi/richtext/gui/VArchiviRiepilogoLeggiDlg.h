#pragma once
#include "dedezov_gui_export.h"

#include "VArchiviRiepilogoDlg.h"

class VArchiviRiepilogoLeggi;

// The window of the leggi summary; at most one is open (s_pLeggiDlg), the one
// the library's entry point shows.
class DEDEZOV_GUI_EXPORT VArchiviRiepilogoLeggiDlg : public VArchiviRiepilogoDlg {
    Q_OBJECT
public:
    explicit VArchiviRiepilogoLeggiDlg(VArchiviRiepilogoLeggi &summary, QWidget *parent = nullptr);
    ~VArchiviRiepilogoLeggiDlg() override;

    static VArchiviRiepilogoLeggiDlg *s_pLeggiDlg;
    // The entry point's window: without a visible display it says why and
    // answers 0; otherwise as ShowWindow.
    static int Open(VArchiviRiepilogoLeggi &summary);
    // Shows the one window over the summary, made and refreshed the first
    // time, refreshed when it is there already; 1 when it shows, 0 (the
    // user told why) when it cannot be made. Closing it ends the summary.
    static int ShowWindow(VArchiviRiepilogoLeggi &summary);

protected:
    int DoSubstitute() override;
    int DoDelete() override;

private:
    VArchiviRiepilogoLeggi &m_leggi;
};
