#pragma once
#include "lumolink_gui_export.h"
#include "CFindPP.h"

class CFindPageCaps;
class QLineEdit;

// Page of specification articles: the text to find.
class LUMOLINK_GUI_EXPORT CFindPPCaps : public CFindPP {
    Q_OBJECT
public:
    CFindPPCaps(CFindPageCaps *page, QWidget *parent = nullptr);

    QLineEdit *GetTextEdit() const { return m_text; }

private:
    QLineEdit *m_text;
};
