#include "VNumberInfo.h"
#include "VNumberPattern_p.h"

#include <QHash>

namespace {

// A pattern as both readers of it need it, parsed once.
struct ParsedPattern {
    bool sectionsOk = false;
    QList<VNumberSection> sections;
    bool firstOk = false;
    VNumberSection first;
    int firstEnd = 0;
};

// Rows of a price list or of a measurement carry a handful of patterns, read
// again on every row: each is parsed once per thread. Patterns are few, so a
// full table is simply emptied.
const ParsedPattern &parsed(const QString &pattern)
{
    thread_local QHash<QString, ParsedPattern> cache;
    if (const auto it = cache.constFind(pattern); it != cache.cend())
        return *it;
    if (cache.size() >= 256)
        cache.clear();
    ParsedPattern p;
    p.sectionsOk = VNumberParseSections(pattern, p.sections);
    p.firstOk = VNumberParseSection(pattern, p.firstEnd, p.first);
    return *cache.insert(pattern, std::move(p));
}

} // namespace

static void fillInfo(const VNumberSection &s, VNumberInfo &info)
{
    info.digits = s.digits();
    info.rounding = 5;
    info.thousand = s.grouping ? QStringLiteral(".") : QString();
    info.decimal = QStringLiteral(",");
    info.colour = s.colour;
    info.fill = s.fill;
    info.percent = s.percent;
}

int VNumberGetInfo(const QString &pattern, VNumberInfo &info)
{
    if (info.position == 0) {
        const ParsedPattern &p = parsed(pattern);
        if (!p.firstOk)
            return 0;
        fillInfo(p.first, info);
        info.position = p.firstEnd;
        ++info.sections;
        return 1;
    }
    int pos = info.position;
    VNumberSection s;
    if (!VNumberParseSection(pattern, pos, s))
        return 0;
    fillInfo(s, info);
    info.position = pos;
    ++info.sections;
    return 1;
}

int VNumberGetInfo(double value, const QString &pattern, VNumberInfo &info)
{
    const ParsedPattern &p = parsed(pattern);
    if (!p.sectionsOk)
        return 0;
    bool minus = false;
    // One section serves every value: no need to round it to choose.
    const int index = p.sections.size() == 1 ? 0 : VNumberChooseSection(value, p.sections, minus);
    fillInfo(p.sections.at(index), info);
    info.sections = int(p.sections.size());
    return 1;
}

unsigned int VNumberColor(int colour, unsigned int defaultRgb)
{
    static const unsigned int rgb[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                       0xFF00FF, 0xFF0000, 0xFFFFFF, 0xFFFF00};
    return colour >= 1 && colour <= 8 ? rgb[colour - 1] : defaultRgb;
}
