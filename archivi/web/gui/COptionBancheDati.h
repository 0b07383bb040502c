#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviOptionPage.h"
#include "COptionBancheDatiModel.h"

class QComboBox;
class QLabel;
class QPushButton;

// The reference data banks: for each, the current database or a connection
// of its own chosen in the database layer's connection dialog.
class DEDEZOV_GUI_EXPORT COptionBancheDati : public VArchiviOptionPage {
    Q_OBJECT
public:
    enum { IDD = 8212, idCombo0 = 8015, idButton0 = 8017, idText0 = 8016, idCombo1 = 9000, idButton1 = 9002, idText1 = 9001 };

    explicit COptionBancheDati(QWidget *parent = nullptr);
    QString Title() const override;
    bool OnOK() override;
    // The connection dialog of bank n (its button).
    void ChooseConnection(int bank);

private:
    void showBank(int bank);

    COptionBancheDatiModel m_model;
    QComboBox *m_combo[2];
    QPushButton *m_button[2];
    QLabel *m_text[2];
};
