#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviOptionPage.h"
#include "COptionDirectoryModel.h"

class QLineEdit;

// "Cartelle": the folders of models, help and system models, and the two
// example databases.
class DEDEZOV_GUI_EXPORT COptionDirectory : public VArchiviOptionPage {
    Q_OBJECT
public:
    enum { IDD = 8021, idModels = 8049, idHelp = 8050, idSystemModels = 8210, idEsempi = 8052, idEsempi2 = 8054 };

    explicit COptionDirectory(QWidget *parent = nullptr);
    QString Title() const override;
    bool OnOK() override;

    // The folder and file choosers: replaceable for tests (empty: cancelled).
    using Chooser = QString (*)(QWidget *parent, const QString &title, const QString &start, bool folder);
    static Chooser SetChooser(Chooser chooser);

private:
    COptionDirectoryModel m_model;
    QLineEdit *m_edits[5];
};
