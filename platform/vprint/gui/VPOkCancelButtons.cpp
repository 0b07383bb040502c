/*
 * Builds the translated OK and cancel buttons that a dialog such as VPPColProperty puts into its
 * own layout.
 */
#include "VPOkCancelButtons.h"

#include "VResourceLanguage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *VPOkCancelButtons(QDialog *dialog)
{
    const VResourceLanguage texts(QStringLiteral("vfc"));
    auto *box = new QDialogButtonBox(dialog);
    box->setObjectName(QStringLiteral("buttons"));
    box->addButton(texts.LoadString(300, QStringLiteral("OK")), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("IDOK"));
    box->addButton(texts.LoadString(301, QStringLiteral("Annulla")), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    // QDialog::accept is virtual, so OK runs the dialog's own override where there is one, as in
    // VPPColProperty.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
