#pragma once
#include "vprint_export.h"

// A length of the print layer, in twips (1/1440 inch), the unit rich texts
// use for indents and tab stops. A column of width 0 takes what its row
// leaves free.
class VPRINT_EXPORT VPSize {
public:
    constexpr VPSize() = default;
    constexpr explicit VPSize(int twips) : m_twips(twips) {}

    constexpr int Get() const { return m_twips; }
    constexpr void Set(int twips) { m_twips = twips; }
    constexpr bool IsFill() const { return m_twips <= 0; }

    constexpr bool operator==(const VPSize &) const = default;

    // Conversions for page set-up.
    static constexpr int FromMillimetres(double mm) { return int(mm * 1440.0 / 25.4 + 0.5); }
    static constexpr double ToMillimetres(int twips) { return twips * 25.4 / 1440.0; }

private:
    int m_twips = 0;
};
