#pragma once
#include "lumolink_gui_export.h"
#include "CAssignDataFilters.h"

#include <QPointer>

class CAssignDataDlg;
class CFiltersWnd;

// The filter window of the article pages in the assign-data dialog: made
// for the dialog's pages before any archive opens, joined to the dialog's
// site, and gone before the pages whose tables it shows.
class LUMOLINK_GUI_EXPORT CAssignDataFiltersWnd : public CAssignDataFilters {
public:
    explicit CAssignDataFiltersWnd(CAssignDataDlg &dialog);
    ~CAssignDataFiltersWnd() override;

    QWidget *GetWindow() override;
    void ShowFilterView(int type) override;
    bool HasFilterView() const override;
    CFiltersWnd *GetFiltersWnd() const { return m_window; }

private:
    CAssignDataDlg &m_dialog;
    QPointer<CFiltersWnd> m_window;
};
