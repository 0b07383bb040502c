#pragma once
#include "CAssignDataPage.h"
#include "lumolink_gui_export.h"

#include <QPointer>

class CAssignDataDlg;
class CAssignDataPages;
class CPageFrameView;

// One article family's pane of the assign-data dialog: the family's frame
// with its database page and its assigned-items page, shown over the pages
// the dialog owns (CAssignDataDlg::GetPages). The frame goes with this
// object, before the pages.
class LUMOLINK_GUI_EXPORT CAssignDataFamilyPage : public CAssignDataPage {
public:
    CAssignDataFamilyPage(CAssignDataDlg &dialog, long paneId);
    ~CAssignDataFamilyPage() override;

    QWidget *GetFrame() override;
    void ShowPanes() override;
    bool HasDatabaseView() const override;
    void OpenArchivio(quint8 bancaDati, long idArchivio) override;
    bool GetOpenArchivio(quint8 &bancaDati, long &idArchivio) const override;
    void CloseArchivio() override;
    void RefreshSelection() override;
    bool SelectItem(long idArticolo, const QString &codeInternal) override;

    // Makes the assign-data dialog show these pages in its four panes and
    // their filter window in its filter pane.
    static void Install();

private:
    long PaneBD() const;
    long PaneSels() const;

    CAssignDataPages &Pages() const;

    CAssignDataDlg &m_dialog;
    long m_paneId;
    QPointer<CPageFrameView> m_frame;
};
