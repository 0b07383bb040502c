/*
 * Builds a string by insertion; the character and number forms go through the text form.
 */
#include "VStringBuffer.h"

qsizetype VStringBuffer::Insert(const QString &text, qsizetype pos)
{
    // Positions beyond the end append, as -1 does.
    if (pos < 0 || pos > m_text.size())
        pos = m_text.size();
    m_text.insert(pos, text);
    // Inserting "xy" at 1 into "abc" gives "axybc" and returns 3.
    return pos + text.size();
}

qsizetype VStringBuffer::Insert(QChar c, qsizetype pos)
{
    return Insert(QString(c), pos);
}

qsizetype VStringBuffer::InsertNumber(qint64 number, qsizetype pos)
{
    return Insert(QString::number(number), pos);
}
