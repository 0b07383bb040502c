#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardImportSync.h"

#include <QDialog>

class QRadioButton;
class VCategorieStandardView;

// "Importazione categorie standard": all categories from the outside
// database, or the attribute values of the selected or of the current
// category. A choice that has nothing to work on is disabled.
class DEDEZOV_GUI_EXPORT VCategorieStandardImport : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 8035, idTutte = 16148, idSelezionate = 8047, idCorrente = 8048 };

    explicit VCategorieStandardImport(VCategorieStandardView &view, QWidget *parent = nullptr);
    ~VCategorieStandardImport() override;

    int GetChoice() const;
    QRadioButton *GetRadio(int choice) const { return m_radio[choice]; }

    void accept() override;

private:
    VCategorieStandardImportSync m_sync;
    QRadioButton *m_radio[3];
};
