/*
 * Measures text with Qt's font metrics and remembers the results. Width and Metrics both go
 * through faceOf, which builds a face the first time a font is asked for; Width also stores text
 * widths in that face. VPPainter draws with the same ToQFont, so text is painted as it was
 * measured.
 */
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
    // An em of 240 twips becomes 240 pixels; the floor of 1 is there because QFont rejects a pixel
    // size of 0.
    q.setPixelSize(qMax(1, qRound(font.EmTwips())));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strike);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

VPMeasureQt::Face &VPMeasureQt::faceOf(const VPFont &font)
{
    if (m_pLast && m_lastFont == font)
        return *m_pLast;
    auto it = m_faces.find(font);
    if (it == m_faces.end())
        it = m_faces.insert(font, Face{std::make_shared<QFontMetricsF>(ToQFont(font)), {}});
    m_lastFont = font;
    // Taken again after every insert, which may move the faces and leave an earlier pointer
    // dangling.
    m_pLast = &*it;
    return *it;
}

double VPMeasureQt::Width(const VPFont &font, QStringView text)
{
    Face &face = faceOf(font);
    // Shaping is the costly part of measuring: words come back often.
    const QString key = text.toString();
    auto it = face.widths.constFind(key);
    if (it != face.widths.cend())
        return *it;
    const double width = face.metrics->horizontalAdvance(key);
    // A full face stores no more widths and measures new texts each time.
    if (face.widths.size() < 200000)
        face.widths.insert(key, width);
    return width;
}

VPFontMetrics VPMeasureQt::Metrics(const VPFont &font)
{
    const QFontMetricsF &m = *faceOf(font).metrics;
    VPFontMetrics out;
    out.ascent = m.ascent();
    out.descent = m.descent();
    out.leading = m.leading();
    return out;
}
