/*
 * Offers the patterns for numbers or dates and tries a candidate by formatting fixed samples with
 * it. There is no pattern parser here: a text is valid when VNumber or VDate accepts it.
 * GetPreview asks IsValid first, then formats the samples again for display.
 */
#include "VPatternSelectModel.h"
#include "VDate.h"
#include "VNumber.h"

namespace {

const QStringList &numberPatterns()
{
    static const QStringList patterns{
        QStringLiteral("#.##0"),           QStringLiteral("#.##0,00"),        QStringLiteral("#.##0,000"),
        QStringLiteral("0,00"),            QStringLiteral("#.##0,00 €"),      QStringLiteral("€ #.##0,00"),
        QStringLiteral("#.##0,00;[Rosso]-#.##0,00"), QStringLiteral("#.##0,00;-#.##0,00;\"-\""),
        QStringLiteral("0%"),              QStringLiteral("0,00%"),
    };
    return patterns;
}

const QStringList &datePatterns()
{
    static const QStringList patterns{
        QStringLiteral("gg/MM/aaaa"), QStringLiteral("gg/MM/aa"),   QStringLiteral("gg-MM-aaaa"),
        QStringLiteral("g MMMM aaaa"), QStringLiteral("gg MMM aaaa"), QStringLiteral("MMMM aaaa"),
        QStringLiteral("gg/MM/aaaa HH:mm"), QStringLiteral("HH:mm"),
    };
    return patterns;
}

} // namespace

VPatternSelectModel::VPatternSelectModel(Kind kind)
    : m_kind(kind)
{
}

QStringList VPatternSelectModel::GetPatterns() const
{
    QStringList patterns = m_kind == Number ? numberPatterns() : datePatterns();
    // The match is exact, so "0,00 " with a trailing space is listed as an entry of its own. The
    // prepend changes a local copy, not the shared static list.
    if (!m_text.isEmpty() && !patterns.contains(m_text))
        patterns.prepend(m_text);
    return patterns;
}

bool VPatternSelectModel::IsValid() const
{
    if (m_text.trimmed().isEmpty())
        return false;
    QString out;
    // A pattern may have separate sections for positive, negative and zero, as the list above
    // shows, so one sample of each sign is tried.
    if (m_kind == Number)
        return VNumber(1234.5, m_text, out) && VNumber(-1234.5, m_text, out) && VNumber(0.0, m_text, out);
    return VDate(QDateTime(QDate(2024, 12, 31), QTime(18, 30), Qt::LocalTime), m_text, out) && !out.isEmpty();
}

QString VPatternSelectModel::GetPreview() const
{
    if (!IsValid())
        return QString();
    if (m_kind == Number)
        return VNumber(1234.5, m_text) + u'\n' + VNumber(-1234.5, m_text) + u'\n' + VNumber(0.0, m_text);
    // The second sample has a one-digit day, month, hour and minute where the first has two digits
    // in each, so that differences in padding can show.
    return VDate(QDateTime(QDate(2024, 12, 31), QTime(18, 30), Qt::LocalTime), m_text) + u'\n'
        + VDate(QDateTime(QDate(2025, 3, 5), QTime(9, 5), Qt::LocalTime), m_text);
}
