/*
 * Offers three kinds of import and runs the chosen one on OK. The sync object, bound to the view,
 * says which choices are possible and does the work, while the dialog maps radio buttons to its
 * numbers. The array index, the button group id and the choice passed to Run are one and the same
 * value, from 0 to 2.
 */
#include "VCategorieStandardImport.h"

#include "VProgress.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VCategorieStandardImport::VCategorieStandardImport(VCategorieStandardView &view, QWidget *parent)
    : QDialog(parent), m_sync(view)
{
    setObjectName(QStringLiteral("VCategorieStandardImport"));
    setWindowTitle(QStringLiteral("Importazione categorie standard"));
    // The order of texts and ids has to follow the choice values of VCategorieStandardImportSync,
    // because its constants index m_radio below.
    const char *texts[3] = {"Importo tutte le categorie standard", "Importo gli attributi delle categorie standard selezionate",
                            "Importo gli attributi della corrente categoria standard"};
    const int ids[3] = {idTutte, idSelezionate, idCorrente};
    auto *group = new QButtonGroup(this);
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        m_radio[i]->setObjectName(QStringLiteral("radio%1").arg(ids[i]));
        group->addButton(m_radio[i], i);
        layout->addWidget(m_radio[i]);
    }
    m_radio[VCategorieStandardImportSync::Selezionate]->setEnabled(m_sync.CanSelezionate());
    m_radio[VCategorieStandardImportSync::Corrente]->setEnabled(m_sync.CanCorrente());
    // Tutte is the one choice that is not tested for being possible, so it can serve as the
    // preset.
    m_radio[VCategorieStandardImportSync::Tutte]->setChecked(true);
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_radio[VCategorieStandardImportSync::Tutte]->setFocus();
}

VCategorieStandardImport::~VCategorieStandardImport() = default;

int VCategorieStandardImport::GetChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_radio[i]->isChecked())
            return i;
    // Not reached while the exclusive group has a checked button; it only gives the function a
    // defined result.
    return VCategorieStandardImportSync::Tutte;
}

void VCategorieStandardImport::accept()
{
    std::unique_ptr<VProgress> progress = VProgress::Create();
    m_sync.Run(GetChoice(), progress.get());
    // The progress window is destroyed before the dialog closes.
    progress.reset();
    QDialog::accept();
}
