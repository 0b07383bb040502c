#include "VNumberRound.h"
#include "VNumberInfo.h"
#include "VNumberRound_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The rounding of a value that has more decimals than kept, for a threshold
// of 1 to 9, done on the double itself where that cannot differ from the
// digits of its shortest text. The shortest text s and the value differ by
// half a unit of the value's last place at most, so value x 10^digits is
// within 1.5 units of its own last place of s x 10^digits; away from the
// threshold by more than that, the first dropped digit of s is on the same
// side of it. The kept units, an integer below 2^53, divided by the power
// of ten (both exact) give the same double as reading "units e-digits".
// False when the value is too near the threshold or too large to tell.
bool roundQuickly(double magnitude, long digits, long rounding, double &result)
{
    if (digits < 0 || digits > 22 || rounding < 1 || rounding > 9)
        return false;
    const double power = kPowers[digits];
    const double scaled = magnitude * power;
    if (!(scaled < 4503599627370496.0)) // 2^52: whole part and fraction exact
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    const double threshold = double(rounding) / 10;
    // 2^-49 of the scaled value is more than 1.5 units of its last place;
    // 2^-50 covers the threshold's own inexact tenth.
    const double margin = scaled * 0x1p-49 + 0x1p-50;
    if (std::fabs(fraction - threshold) <= margin)
        return false;
    result = (fraction > threshold ? whole + 1 : whole) / power;
    return true;
}

} // namespace

double VNumberRoundByDigits(double value, long digits, long rounding)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    digits = std::clamp(digits, -400L, 400L);
    const bool negative = value < 0;
    // Shortest form that reads back as the same double: "d.ddddde±x".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    std::string mantissa;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            mantissa.push_back(text[i]);
    }
    const long exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
    // Digit i stands for 10^(exponent - i); keep those down to 10^-digits.
    const long keep = exponent + digits + 1;
    if (keep >= long(mantissa.size()))
        return value;
    const int first = keep >= 0 ? mantissa[size_t(keep)] - '0' : 0;
    bool restNonZero = false;
    for (size_t i = size_t(std::max(keep + 1, 0L)); i < mantissa.size(); ++i)
        restNonZero = restNonZero || mantissa[i] != '0';
    bool up;
    if (rounding >= 10)
        up = false;
    else if (rounding <= 0)
        up = first != 0 || restNonZero;
    else
        up = first >= rounding;

    std::string kept = keep > 0 ? mantissa.substr(0, size_t(keep)) : std::string("0");
    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9')
            kept[size_t(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    // The kept digits counted in units of 10^-digits, read back as a double.
    const std::string rounded = kept + "e" + std::to_string(-digits);
    double result = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result, std::chars_format::scientific);
    return negative ? -result : result;
}

double VNumberRound(double value, long digits, long rounding)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    digits = std::clamp(digits, -400L, 400L);
    // Most values met (prices, rounded amounts, their sums) already have no
    // more decimals than kept. Then the decimal text of value x 10^digits,
    // read back, gives the value itself, so its shortest text keeps no digit
    // below 10^-digits either and the value stays as it is: the answer of the
    // digit-by-digit rounding, without it.
    if (digits >= 0 && digits <= 22) {
        const double power = kPowers[digits];
        const double units = std::nearbyint(value * power);
        if (std::fabs(units) < 9007199254740992.0 && units / power == value)
            return value;
    }
    // Most of the others (products of prices and quantities) are far from
    // the threshold; only the rest need the digits of their shortest text.
    double result = 0;
    if (roundQuickly(std::fabs(value), digits, rounding, result))
        return value < 0 ? -result : result;
    return VNumberRoundByDigits(value, digits, rounding);
}

bool VNumberEqual(double a, double b)
{
    if (a == b)
        return true;
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-10 * scale;
}

bool VNumberIsZero(double value)
{
    return VNumberEqual(value, 0);
}

double VNumberRound(double value, const QString &pattern)
{
    VNumberInfo info;
    VNumberGetInfo(value, pattern, info);
    return VNumberRound(value, info.digits, info.rounding);
}
