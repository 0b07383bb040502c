#include "VPMeasureQt.h"

VPMeasureQt::VPMeasureQt() = default;
VPMeasureQt::~VPMeasureQt() = default;

QFont VPMeasureQt::ToQFont(const VPFont &font)
{
    QFont q;
    if (font.family.isEmpty()) {
        q.setStyleHint(QFont::SansSerif);
        q.setFamily(QStringLiteral("DejaVu Sans"));
    } else {
        q.setFamily(font.family);
    }
    q.setPixelSize(qMax(1, qRound(font.EmTwips())));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strike);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

const QFontMetricsF &VPMeasureQt::metricsOf(const VPFont &font)
{
    auto it = m_metrics.find(font);
    if (it == m_metrics.end())
        it = m_metrics.insert(font, std::make_shared<QFontMetricsF>(ToQFont(font)));
    return **it;
}

double VPMeasureQt::Width(const VPFont &font, QStringView text)
{
    return metricsOf(font).horizontalAdvance(text.toString());
}

VPFontMetrics VPMeasureQt::Metrics(const VPFont &font)
{
    const QFontMetricsF &m = metricsOf(font);
    VPFontMetrics out;
    out.ascent = m.ascent();
    out.descent = m.descent();
    out.leading = m.leading();
    return out;
}
