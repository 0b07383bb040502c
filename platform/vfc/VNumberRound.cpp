#include "VNumberRound.h"
#include "VNumberInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

double VNumberRound(double value, long digits, long rounding)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    digits = std::clamp(digits, -400L, 400L);
    // Most values met (prices, rounded amounts, their sums) already have no
    // more decimals than kept. Then the decimal text of value x 10^digits,
    // read back, gives the value itself, so its shortest text keeps no digit
    // below 10^-digits either and the value stays as it is: the answer of the
    // digit-by-digit rounding below, without it.
    if (digits >= 0 && digits <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double power = kPowers[digits];
        const double units = std::nearbyint(value * power);
        if (std::fabs(units) < 9007199254740992.0 && units / power == value)
            return value;
    }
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
