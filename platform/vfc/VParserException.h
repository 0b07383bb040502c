#pragma once
#include "vfc_export.h"
#include "VException.h"

// An expression that cannot be read or evaluated: what went wrong (the
// code), the expression and the character position (0-based) where it did.
class VFC_EXPORT VParserException : public VException {
public:
    enum Code {
        Syntax = 1,          // unexpected character, token or end; malformed number
        DivisionByZero = 2,
        UnknownName = 3,     // a name that no parameter answers
        UnknownFunction = 4,
        ArgumentCount = 5,   // a function called with the wrong number of arguments
        Domain = 6,          // square root of a negative number, power without a real result
        Overflow = 7,        // a result too large for a double
        NotANumber = 8,      // a number was required and the result is none
        TooDeep = 9,         // parentheses or operators nested beyond the limit
    };

    VParserException(int code, QString expression, int position, const char *file = nullptr,
                     int line = 0);

    int GetCode() const { return m_code; }
    const QString &GetExpression() const { return m_expression; }
    int GetPosition() const { return m_position; }

    // The Italian text of a code, without position.
    static QString CodeText(int code);

private:
    int m_code;
    QString m_expression;
    int m_position;
};
