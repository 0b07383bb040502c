#pragma once
#include "CAssignDataPage.h"
#include "lumolink_gui_export.h"

#include <QPointer>
#include <memory>

class CAssignDataDlg;
class CPageFrameView;

// One article family's pane of the assign-data dialog: the family's frame
// with its database page and its assigned-items page. The four families of
// one dialog share one set of pages on one site over the dialog.
class LUMOLINK_GUI_EXPORT CAssignDataFamilyPage : public CAssignDataPage {
public:
    struct Shared;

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

    // Makes the assign-data dialog show these pages in its four panes.
    static void Install();

private:
    long PaneBD() const;
    long PaneSels() const;

    std::shared_ptr<Shared> m_shared;
    long m_paneId;
    QPointer<CPageFrameView> m_frame;
};
