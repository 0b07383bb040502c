#pragma once

// The article families of the find-all dialog, in the order of its family
// choice: price-list articles, specification articles, safety phases and
// maintenance units.
enum class CFindFamily { Arts = 0, Caps = 1, Sics = 2, Mans = 3 };

inline constexpr int kFindFamilyCount = 4;
