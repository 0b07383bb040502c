#pragma once
#include "lumolink_gui_export.h"
#include "CModalOperation.h"

#include <QPointer>

class CGeneraDlg;

// A generation dialog as its automation method runs it: shown modal over
// the whole program, its file read once it is on the screen, and its
// operation result reported when it closes. The operation owns the dialog.
class LUMOLINK_GUI_EXPORT CGeneraOperation : public CModalOperation {
    Q_OBJECT
public:
    explicit CGeneraOperation(CGeneraDlg *dialog);
    ~CGeneraOperation() override;

    void Start() override;
    CGeneraDlg *GetDialog() const { return m_dialog; }

    // The dialog of the running generation method, or null.
    static CGeneraDlg *GetOpenDialog();

private:
    QPointer<CGeneraDlg> m_dialog;
};
