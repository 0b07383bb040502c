#pragma once
#include "dedezov_gui_export.h"

#include "CNew.h"

#include <QWizardPage>

class CNewPage;
class QWizard;

// The model page as a page of another module's wizard: the models of one
// archive type; a double-click on a model goes on (Next, or Finish when it
// is the wizard's only page), and the wizard's creator reads the chosen
// model's path afterwards.
class DEDEZOV_GUI_EXPORT VArchiviSelectModelsPPage : public QWizardPage {
    Q_OBJECT
public:
    // modelsPath: the models folder (the setting when null).
    explicit VArchiviSelectModelsPPage(int type, const QString *modelsPath = nullptr, QWidget *parent = nullptr);
    ~VArchiviSelectModelsPPage() override;

    // The chosen model's full path; empty when none was chosen.
    QString GetModelName() const { return m_new.m_strModel; }
    CNewPage *Page() const { return m_page; }

    void initializePage() override;
    bool validatePage() override;

private:
    void OnModelChosen();

    CNew m_new;
    CNewPage *m_page;
};

// Adds the model page of `type` to a module's wizard, which owns it from
// then on; 0 (and nothing made) without a wizard, else 1.
DEDEZOV_GUI_EXPORT int VArchiviAddSelectModelsPPage(int type, QWizard *sheet, const QString *modelsPath = nullptr);
