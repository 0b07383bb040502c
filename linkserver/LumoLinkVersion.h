#pragma once

// Name of the program as the automation server registers it.
inline constexpr const char *kLumoServerName = "LumoServerN";
