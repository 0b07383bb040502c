/*
 * Reuses the click handling of the base button and replaces its name, icon, tooltip and command.
 */
#include "VFilterButtonReset.h"
#include "VArchiviResource.h"

VFilterButtonReset::VFilterButtonReset(QWidget *parent)
    : VFilterButtonApply(parent)
{
    setObjectName(QStringLiteral("button10010"));
    setIcon(QIcon(QStringLiteral(":/icons/undo.svg")));
    setToolTip(VArchiviLoadString(15460));
}

int VFilterButtonReset::Command() const
{
    return 49133;
}
