#pragma once
#include <QChar>
#include <QString>
#include <QStringView>

// Fields of printed text whose value is known only when the page is placed:
// the page number and the number of pages. Commands that print them insert
// these characters (from Unicode's private use area, which no stored text
// uses); the printer puts the numbers in when the run ends.
namespace VPField {
inline constexpr QChar PageNumber = QChar(0xE000);
inline constexpr QChar PageCount = QChar(0xE001);

inline bool Has(QStringView text)
{
    return text.contains(PageNumber) || text.contains(PageCount);
}

inline QString Resolve(QString text, int pageNumber, int pageCount)
{
    text.replace(PageNumber, QString::number(pageNumber));
    text.replace(PageCount, QString::number(pageCount));
    return text;
}

// The text measured while the numbers are still unknown.
inline QString Placeholder(QString text)
{
    text.replace(PageNumber, QStringLiteral("000"));
    text.replace(PageCount, QStringLiteral("000"));
    return text;
}
} // namespace VPField
