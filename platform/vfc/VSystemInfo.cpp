/*
 * Holds one flag, off until set, atomic so that threads may read it without a lock.
 */
#include "VSystemInfo.h"

#include <atomic>

namespace {
std::atomic<bool> s_configurator{false};
}

bool VSystemInfo::IsConfigurator()
{
    return s_configurator.load();
}

void VSystemInfo::SetConfigurator(bool configurator)
{
    s_configurator.store(configurator);
}
