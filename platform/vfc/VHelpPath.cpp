/*
 * Reads and stores the help folder; reading falls back to VRegistry when VConfigRegistry yields an
 * empty string, but writing goes to VConfigRegistry alone.
 */
#include "VHelpPath.h"

#include "VConfigRegistry.h"

QString VHelpGetPath()
{
    const QString section = QStringLiteral("Program"), entry = QStringLiteral("Help");
    const QString path = VConfigRegistry().GetProfileString(section, entry);
    return path.isEmpty() ? VRegistry().GetProfileString(section, entry) : path;
}

void VHelpSetPath(const QString &folder)
{
    VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("Help"), folder);
}
