#pragma once
#include "CAssignDataFindAll.h"
#include "lumolink_gui_export.h"

#include <QPointer>

class CAssignDataDlg;
class CFindAllDlg;

// The find-all dialog as the assign-data dialog holds it: made on the
// data banks of the dialog's application, a chosen hit shown in its
// family's database page. The find-all dialog deletes itself when closed;
// the window then reads null and the next command makes a new one.
class LUMOLINK_GUI_EXPORT CAssignDataFindAllDlg : public CAssignDataFindAll {
public:
    explicit CAssignDataFindAllDlg(CAssignDataDlg &owner);
    ~CAssignDataFindAllDlg() override;

    QWidget *GetWindow() override;
    void CloseFind() override;

    // Makes the assign-data dialog open this find-all dialog on command 4029.
    static void Install();

private:
    QPointer<CFindAllDlg> m_dialog;
};
