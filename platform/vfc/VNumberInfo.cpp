#include "VNumberInfo.h"
#include "VNumberPattern_p.h"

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
    QList<VNumberSection> sections;
    if (!VNumberParseSections(pattern, sections))
        return 0;
    bool minus = false;
    const int index = VNumberChooseSection(value, sections, minus);
    fillInfo(sections.at(index), info);
    info.sections = int(sections.size());
    return 1;
}

unsigned int VNumberColor(int colour, unsigned int defaultRgb)
{
    static const unsigned int rgb[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                       0xFF00FF, 0xFF0000, 0xFFFFFF, 0xFFFF00};
    return colour >= 1 && colour <= 8 ? rgb[colour - 1] : defaultRgb;
}
