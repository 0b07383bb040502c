#pragma once
#include "vfc_export.h"
#include <QString>

// The text of an expression together with the separators of the number
// pattern it was written in. The decimal separator and the other mark of
// "," and "." are both read as a decimal point; the thousands separator is
// kept for converting texts back, never read inside a number.
class VFC_EXPORT VParserString {
public:
    VParserString() = default;
    explicit VParserString(QString text, QString decimal = QStringLiteral(","),
                           QString thousand = QStringLiteral("."));

    const QString &GetString() const { return m_text; }
    void SetString(QString text) { m_text = std::move(text); }
    const QString &GetDecimal() const { return m_decimal; }
    const QString &GetThousand() const { return m_thousand; }
    void SetSeparators(QString decimal, QString thousand);

    // The character that marks decimals: the first of the decimal separator,
    // "," when none is set.
    QChar DecimalMark() const;

    bool operator==(const VParserString &other) const = default;

private:
    QString m_text;
    QString m_decimal = QStringLiteral(",");
    QString m_thousand = QStringLiteral(".");
};
