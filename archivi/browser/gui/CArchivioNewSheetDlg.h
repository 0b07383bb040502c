#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

class CArchivioNewSheet;
class CNewPage;
class COpenSaveArchivioDlg;
class QPushButton;
class QStackedWidget;

// The new-archive sheet as a wizard: the model page, then (unless it runs
// for models only) the browser in save mode, with Back, Next, Finish and
// Cancel. Finish on the save page makes the new row.
class DEDEZOV_GUI_EXPORT CArchivioNewSheetDlg : public VResizableDialog {
    Q_OBJECT
public:
    // modelsPath: the models folder (the setting when null).
    explicit CArchivioNewSheetDlg(CArchivioNewSheet &sheet, QWidget *parent = nullptr, const QString *modelsPath = nullptr);
    ~CArchivioNewSheetDlg() override;

    CNewPage *ModelPage() const { return m_modelPage; }
    COpenSaveArchivioDlg *SavePage() const { return m_savePage; }
    int CurrentPage() const;
    bool Next();
    void Back();
    bool Finish();

    void accept() override;

private:
    // The question when no model is chosen; false keeps the page.
    bool ConfirmModel();
    void UpdateButtons();

    CArchivioNewSheet &m_sheet;
    QStackedWidget *m_pages;
    CNewPage *m_modelPage;
    COpenSaveArchivioDlg *m_savePage = nullptr;
    QPushButton *m_back, *m_next, *m_finish, *m_cancel;
    bool m_bFinishEnabled = false;
};
