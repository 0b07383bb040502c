/*
 * Builds a button box owned by the dialog and takes the default role from its push buttons before
 * handing it back for the caller to place in a layout.
 */
#include "VCategorieStandardButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *VCategorieStandardButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    for (QAbstractButton *b : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(b)) {
            // Push buttons inside a QDialog start out as auto-default, so clearing only the
            // default flag would still let Return press one.
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
