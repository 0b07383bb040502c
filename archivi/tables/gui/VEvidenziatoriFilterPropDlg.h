#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class VEvidenziatoriFilterPropData;

// A highlighter of the filter pane, added or edited: its colour (a palette,
// and any colour through "Altri colori..."), its name, and whether rows
// carrying it are shown, locked and printed. A read-only database leaves
// only Annulla.
class DEDEZOV_GUI_EXPORT VEvidenziatoriFilterPropDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 10038, idColor = 10036, idNome = 12254, idVisible = 10034, idLock = 12027, idPrint = 10010 };

    explicit VEvidenziatoriFilterPropDlg(VEvidenziatoriFilterPropData &data, QWidget *parent = nullptr);
    ~VEvidenziatoriFilterPropDlg() override;

    // Windows RGB value; -1 none.
    void SetColor(long color);
    long GetColor() const { return m_color; }
    void OnMoreColors();
    void accept() override;

private:
    VEvidenziatoriFilterPropData &m_data;
    long m_color = -1;
    QToolButton *m_colorButton;
    QLineEdit *m_nome;
    QCheckBox *m_visible;
    QCheckBox *m_lock;
    QCheckBox *m_print;
    QPushButton *m_ok;
};
