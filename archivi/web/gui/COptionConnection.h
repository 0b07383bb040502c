#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviOptionPage.h"
#include "COptionConnectionModel.h"

class QLineEdit;
class QRadioButton;

// The connection settings: proxy on or off, its address and login, the web
// server's login.
class DEDEZOV_GUI_EXPORT COptionConnection : public VArchiviOptionPage {
    Q_OBJECT
public:
    enum { IDD = 25002, idNoProxy = 8013, idProxy = 8014, idUrl = 8015, idUser = 8016, idPassword = 8017,
           idHttpUser = 8021, idHttpPassword = 8023 };

    explicit COptionConnection(QWidget *parent = nullptr);
    QString Title() const override;
    bool OnOK() override;

private:
    void applyEnabling();
    void readBack();

    COptionConnectionModel m_model;
    QRadioButton *m_noProxy;
    QRadioButton *m_proxy;
    QLineEdit *m_edits[5];
    QWidget *m_labels[5];
};
