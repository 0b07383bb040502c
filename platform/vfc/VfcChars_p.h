#pragma once
#include <QChar>

// The ASCII digits 0 to 9 (QChar::isDigit takes every script's digits).
inline bool VfcIsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
