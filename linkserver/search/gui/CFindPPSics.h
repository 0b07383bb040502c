#pragma once
#include "lumolink_gui_export.h"
#include "CFindPP.h"

class CFindPageSics;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Page of safety phases: where to look, the phase type (each with its icon,
// indented below "Tutti"), the text and whether each phase is listed once.
class LUMOLINK_GUI_EXPORT CFindPPSics : public CFindPP {
    Q_OBJECT
public:
    CFindPPSics(CFindPageSics *page, QWidget *parent = nullptr);

    QComboBox *GetWhereCombo() const { return m_where; }
    QComboBox *GetTypeCombo() const { return m_type; }
    QLineEdit *GetTextEdit() const { return m_text; }
    QCheckBox *GetEachOnceCheck() const { return m_eachOnce; }

private:
    QComboBox *m_where;
    QComboBox *m_type;
    QLineEdit *m_text;
    QCheckBox *m_eachOnce;
};
