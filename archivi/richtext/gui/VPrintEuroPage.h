#pragma once
#include "dedezov_gui_export.h"
#include "VPrintEuro.h"
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class VNumberEdit;

// The settings page "Euro" (dialog 8102): whether to print the total in
// euro, its format (chosen with the pattern picker), its description
// (edited in a small editor) and the conversion factor. The buttons and the
// factor are open only while the check is set. Apply writes the values back.
class DEDEZOV_GUI_EXPORT VPrintEuroPage : public QWidget {
    Q_OBJECT
public:
    VPrintEuroPage(int &flag, QString &format, double &factor, VByteBuffer &description, QWidget *parent = nullptr);

    VPrintEuro &Logic() { return m_logic; }
    void Apply();

private:
    void follow();
    void browse();
    void edit();

    VPrintEuro m_logic;
    QCheckBox *m_pCheck;
    QLineEdit *m_pFormat;
    QLineEdit *m_pDescription;
    QPushButton *m_pBrowse;
    QPushButton *m_pEdit;
    VNumberEdit *m_pFactor;
};
