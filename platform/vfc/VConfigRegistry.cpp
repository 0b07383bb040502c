/*
 * Holds one process-wide profile name behind a mutex; a registry object is handed it while being
 * constructed, so set the name first.
 */
#include "VConfigRegistry.h"

#include <QMutex>

namespace {
QMutex s_mutex;
QString s_profile;
} // namespace

VConfigRegistry::VConfigRegistry()
    : VRegistry(ConfigProfileName())
{
}

void VConfigRegistry::SetConfigProfileName(const QString &profile)
{
    QMutexLocker lock(&s_mutex);
    s_profile = profile;
}

QString VConfigRegistry::ConfigProfileName()
{
    QMutexLocker lock(&s_mutex);
    return s_profile.isEmpty() ? QStringLiteral("Quarzel") : s_profile;
}
