#pragma once
#include "lumolink_gui_export.h"
#include "CFindPP.h"

class CFindPageMans;
class QComboBox;
class QLineEdit;

// Page of maintenance units: where to look, the unit type and the text.
class LUMOLINK_GUI_EXPORT CFindPPMans : public CFindPP {
    Q_OBJECT
public:
    CFindPPMans(CFindPageMans *page, QWidget *parent = nullptr);

    QComboBox *GetWhereCombo() const { return m_where; }
    QComboBox *GetTypeCombo() const { return m_type; }
    QLineEdit *GetTextEdit() const { return m_text; }

private:
    QComboBox *m_where;
    QComboBox *m_type;
    QLineEdit *m_text;
};
