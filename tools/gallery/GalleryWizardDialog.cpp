// The dialog with the look of the wizards that the modules build on: a
// module's set-up step, as one of them would lay it out.
#include "Gallery.h"

#include "VDockingPaneWizardDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QWidget *wizardDialog()
{
    // The dialog is told the object name of its title before the label exists. The label created
    // below must carry exactly this name.
    auto *dialog = new VDockingPaneWizardDialog(nullptr, QStringLiteral("wizardTitle"));
    dialog->setWindowTitle(QStringLiteral("Libretto delle misure"));
    // Made on the dialog, so the widgets added to it become the dialog's children and are deleted
    // with it; none needs a parent of its own.
    auto *layout = new QVBoxLayout(dialog);
    auto *title = new QLabel(QStringLiteral("Impostazione del libretto delle misure"));
    title->setObjectName(QStringLiteral("wizardTitle"));
    layout->addWidget(title);
    auto *body = new QLabel(QStringLiteral("Scegli come numerare le righe del libretto. Potrai cambiare la scelta "
                                           "dalle proprietà dell'archivio."));
    // Lets the long sentence break into lines instead of widening the dialog.
    body->setWordWrap(true);
    layout->addWidget(body);
    auto *progressive = new QRadioButton(QStringLiteral("Numerazione progressiva in tutto il libretto"));
    // Radio buttons with the same parent exclude one another in Qt, so the pair needs no button
    // group, and choosing the other one clears this.
    progressive->setChecked(true);
    layout->addWidget(progressive);
    layout->addWidget(new QRadioButton(QStringLiteral("Numerazione che riparte a ogni stato d'avanzamento")));
    auto *first = new QLineEdit(QStringLiteral("1"));
    first->setObjectName(QStringLiteral("firstNumber"));
    layout->addWidget(new QLabel(QStringLiteral("Primo numero:")));
    layout->addWidget(first);
    // Takes up the spare height, which keeps the buttons at the bottom edge.
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // button() returns null for a button the box wasn't created with, so Ok and Cancel must both
    // be in the flags above.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Fine"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons);
    // Comes after the field has been added to the layout: by then it belongs to the dialog, which
    // remembers it as the focus widget until the window is shown.
    first->setFocus();
    return dialog;
}

GalleryRegistrar wizardDialogWindow({QStringLiteral("wizard-dialog"), QSize(520, 340), {"wizardTitle", "firstNumber"},
                                     [](GalleryContext &) -> QWidget * { return wizardDialog(); }});

} // namespace
