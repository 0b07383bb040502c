/*
 * Hands out the numbers and letters of a print from two separate counters, which restart at 1 when
 * pagination begins.
 */
#include "VPColumnRtfNumera.h"

VPColumnRtfNumera::VPColumnRtfNumera(long id, const QString &name) : VPColumnRtf(id, name) {}

void VPColumnRtfNumera::OnPaginateInit()
{
    m_nNext = 1;
    m_nNextLetter = 1;
}

int VPColumnRtfNumera::Numera()
{
    return m_nNext++;
}

QString VPColumnRtfNumera::Lettera()
{
    return Letter(m_nNextLetter++);
}

QString VPColumnRtfNumera::Letter(int n)
{
    // Base 26 without a zero, hence the decrement before each digit: 28 gives "b", then "a", so
    // "ab". Zero or less gives an empty text.
    QString out;
    while (n > 0) {
        --n;
        out.prepend(QChar(u'a' + n % 26));
        n /= 26;
    }
    return out;
}
