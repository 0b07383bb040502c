/*
 * Sets up a small tool button whose click sends the number from the virtual Command() to the
 * parent widget through VCmdRouter. A derived button thus changes the command without touching the
 * click handling; a button without a parent sends nothing.
 */
#include "VFilterButtonApply.h"
#include "VArchiviResource.h"
#include "VCmdRouter.h"
#include <QApplication>

VFilterButtonApply::VFilterButtonApply(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("button10020"));
    setIcon(QIcon(QStringLiteral(":/icons/filter.svg")));
    setIconSize(QSize(16, 16));
    setFixedSize(24, 24);
    setAutoRaise(true);
    setToolTip(VArchiviLoadString(15459));
    connect(this, &QToolButton::clicked, this, &VFilterButtonApply::OnBnClicked);
}

int VFilterButtonApply::Command() const
{
    return 49132;
}

void VFilterButtonApply::OnBnClicked()
{
    // The value being edited is committed first.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this)
        focus->clearFocus();
    if (QWidget *owner = parentWidget())
        VCmdRouter::Execute(owner, Command());
}
