#pragma once
#include "lumolink_gui_export.h"
#include "CFindBank.h"
#include "CFindFamily.h"
#include "CFindRecord.h"

#include "VResizableDialog.h"

class CFindAll;
class CFindPP;
class CFindPage;
class QComboBox;
class QPushButton;
class QStackedWidget;

// The modeless find-in-all dialog: the family choice, the page of the
// family below it (pages are made on their first choice and kept, with
// their searches running, while another is shown) and "Chiudi". Enter does
// nothing; Esc and "Chiudi" close it (CloseFind), stopping every search
// without waiting, and the dialog then deletes itself.
//
// It stands alone: it gets the data banks to search and tells of a chosen
// row with Chosen; its owner keeps a QPointer to it (one at a time) and
// learns of the closing by Closed or by the pointer turning null.
class LUMOLINK_GUI_EXPORT CFindAllDlg : public VResizableDialog {
    Q_OBJECT
public:
    explicit CFindAllDlg(QList<CFindBank> banks, QWidget *parent = nullptr);
    ~CFindAllDlg() override;

    CFindAll &GetLogic() const { return *m_logic; }
    QComboBox *GetFamilyCombo() const { return m_family; }
    // The page widget of a family; null while not chosen.
    CFindPP *GetPageWidget(int index) const;
    CFindPP *GetCurrentPageWidget() const;

    // Closes the dialog: stops the searches, tells the owner, goes.
    void CloseFind();

    void accept() override; // Enter never closes it
    void reject() override; // Esc and the window's close

signals:
    void Chosen(CFindFamily family, const CFindRecord &record);
    void Closed();

private:
    void OnSelchangeModulo();
    void OnPageCreated(int index, CFindPage *page);

    CFindAll *m_logic;
    QComboBox *m_family;
    QStackedWidget *m_pages;
    QPushButton *m_close;
    QList<CFindPP *> m_widgets;
    bool m_closing = false;
};
