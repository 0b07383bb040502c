/*
 * Declares the criteria page that offers a mode combo beside three edits, for a number, a code and
 * a text. Callers reach the widgets through the getters, mode changes arrive in OnSelchangeMode,
 * and TakeValues overrides the hook of CFindPP.
 */
#pragma once
#include "lumolink_gui_export.h"
#include "CFindPP.h"

class CFindPageArts;
class QComboBox;
class QLineEdit;
class VNumberEdit;

// Page of price-list articles: the mode, and the edit of that mode only.
class LUMOLINK_GUI_EXPORT CFindPPArts : public CFindPP {
    Q_OBJECT
public:
    CFindPPArts(CFindPageArts *page, QWidget *parent = nullptr);

    QComboBox *GetModeCombo() const { return m_mode; }
    VNumberEdit *GetNumberEdit() const { return m_number; }
    QLineEdit *GetCodeEdit() const { return m_code; }
    QLineEdit *GetTextEdit() const { return m_text; }

protected:
    bool TakeValues() override;

private:
    void OnSelchangeMode();

    CFindPageArts *m_arts;
    QComboBox *m_mode;
    VNumberEdit *m_number;
    QLineEdit *m_code;
    QLineEdit *m_text;
};
