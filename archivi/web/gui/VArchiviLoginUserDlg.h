#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// "Proxy": asks the login a proxy wants, filled with the stored one, or
// after a refusal with the user tried, saying that the proxy refused it.
class DEDEZOV_GUI_EXPORT VArchiviLoginUserDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 147, idMessage = 8031, idUser = 8029, idPassword = 8017 };

    explicit VArchiviLoginUserDlg(QWidget *parent = nullptr);

    QString m_user;
    QString m_password;
    QString m_message; // shown in place of the standard text when set
    bool m_refused = false; // the proxy refused the login sent last: said above the fields

    int DoModal();
    void accept() override;

    // Makes this dialog the library's proxy login prompt.
    static void Install();

private:
    QLabel *m_text;
    QLabel *m_refusedText;
    QLineEdit *m_userEdit;
    QLineEdit *m_passwordEdit;
};
