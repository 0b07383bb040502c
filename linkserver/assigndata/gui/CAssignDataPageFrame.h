#pragma once
#include "lumolink_gui_export.h"
#include "CAssignDataPage.h"

#include <QPointer>

class CAssignDataDlg;
class CPageFrameView;

// One family's frame of article pages in a page pane of the assign-data
// dialog: the database page above the assigned-items page, both shown over
// the dialog's own pages (CAssignDataDlg::GetPages). The frame goes before
// the pages.
class LUMOLINK_GUI_EXPORT CAssignDataPageFrame : public CAssignDataPage {
public:
    // Null for a pane that shows no family.
    static std::unique_ptr<CAssignDataPage> Create(CAssignDataDlg &dialog, long paneId);
    // Gives the dialog its page frames and filter window.
    static void Install();

    ~CAssignDataPageFrame() override;

    QWidget *GetFrame() override;
    void ShowPanes() override;
    bool HasDatabaseView() const override;
    void OpenArchivio(quint8 bancaDati, long idArchivio) override;
    bool GetOpenArchivio(quint8 &bancaDati, long &idArchivio) const override;
    void CloseArchivio() override;
    void RefreshSelection() override;
    bool SelectItem(long idArticolo, const QString &codeInternal) override;

private:
    CAssignDataPageFrame(CAssignDataDlg &dialog, int family, CPageFrameView *frame, long paneBD, long paneSels);

    CAssignDataDlg &m_dialog;
    int m_family;
    QPointer<CPageFrameView> m_frame;
    long m_paneBD;
    long m_paneSels;
};
