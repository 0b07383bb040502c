#pragma once
#include "lumolink_gui_export.h"
#include <QString>

class QWidget;

// One article family of the assign-data dialog (price list, specifications,
// safety plan, maintenance plan): a frame with the family's database page
// and the page of the items assigned to the selected element or type. The
// dialog shows the frame in its pane (147 price list, 148 specifications,
// 149 safety, 150 maintenance) and tells it what the user picks; the frame
// reaches the elements through the dialog (CAssignDataDlg::GetModel).
class LUMOLINK_GUI_EXPORT CAssignDataPage {
public:
    virtual ~CAssignDataPage() = default;

    // The frame shown in the pane; the page object owns it.
    virtual QWidget *GetFrame() = 0;
    // Shows the selection page, then the database page (an archive of the
    // family was picked).
    virtual void ShowPanes() = 0;
    // Whether the database page's view exists.
    virtual bool HasDatabaseView() const = 0;
    // Opens an archive of a data bank in the database page.
    virtual void OpenArchivio(quint8 bancaDati, long idArchivio) = 0;
    // The archive open in the database page; false when none.
    virtual bool GetOpenArchivio(quint8 &bancaDati, long &idArchivio) const = 0;
    // Closes the database page's archive (OK, cancel, refresh).
    virtual void CloseArchivio() = 0;
    // The selected element or type changed: the selection page shows it.
    virtual void RefreshSelection() = 0;
    // Selects an item in the database page: a price-list article by id,
    // the items of the other families by internal code.
    virtual bool SelectItem(long idArticolo, const QString &codeInternal) = 0;
};
