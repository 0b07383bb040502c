/*
 * Fills three lists of names from stored settings over the built-in defaults, and looks names up
 * in such lists.
 */
#include "VArchiviPermissionSettings.h"

#include "VConfigRegistry.h"

namespace {

const QString kSection = QStringLiteral("Permission");

// A present entry replaces the default altogether and is not added to it. Blank parts are dropped,
// so "a; ;b" gives a and b, and an entry of separators alone gives an empty list, not the default.
QStringList ReadList(const VRegistry &registry, const QString &entry, const QStringList &def)
{
    if (!registry.HasEntry(kSection, entry))
        return def;
    QStringList names;
    const QStringList parts = registry.GetProfileString(kSection, entry).split(QLatin1Char(';'));
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            names << part.trimmed();
    return names;
}

} // namespace

VArchiviPermissionSettings VArchiviPermissionSettings::Read()
{
    VArchiviPermissionSettings s;
    const VConfigRegistry registry;
    s.aAdminLogins = ReadList(registry, QStringLiteral("AdminLogins"), s.aAdminLogins);
    s.aAdminGroups = ReadList(registry, QStringLiteral("AdminGroups"), s.aAdminGroups);
    s.aAdminUsers = ReadList(registry, QStringLiteral("AdminUsers"), s.aAdminUsers);
    return s;
}

bool VArchiviPermissionSettings::Contains(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}
