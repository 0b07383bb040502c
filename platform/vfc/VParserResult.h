#pragma once
#include "vfc_export.h"
#include <QString>

// The value of an evaluated expression. Kinds 3 to 5 are numeric (derived
// parsers may use 4 and 5 for numbers of their own); kind 1 is an expression
// that has no value (an empty text).
class VFC_EXPORT VParserResult {
public:
    enum Kind : unsigned char { None = 0, Empty = 1, Text = 2, Number = 3 };

    unsigned char GetKind() const { return m_kind; }
    double GetValue() const { return m_value; }
    const QString &GetText() const { return m_text; }
    bool IsNumber() const { return m_kind >= 3 && m_kind <= 5; }
    bool IsEmpty() const { return m_kind == Empty; }

    void SetNumber(double value, unsigned char kind = Number)
    {
        m_kind = kind;
        m_value = value;
        m_text.clear();
    }
    void SetEmpty()
    {
        m_kind = Empty;
        m_value = 0;
        m_text.clear();
    }
    void SetText(QString text)
    {
        m_kind = Text;
        m_value = 0;
        m_text = std::move(text);
    }
    void Clear()
    {
        m_kind = None;
        m_value = 0;
        m_text.clear();
    }

private:
    unsigned char m_kind = None;
    double m_value = 0;
    QString m_text;
};
