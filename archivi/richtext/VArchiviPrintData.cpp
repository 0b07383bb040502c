/*
 * Fills and copies a value whose type tells which payload fields count. The setters leave fields
 * of other types as they were, so a reader has to look at the type before touching a payload.
 * Doubles and times share the text field with real text, but keep their format in it.
 */
#include "VArchiviPrintData.h"

#include "VNumberRound.h"

VArchiviPrintData &VArchiviPrintData::operator=(const VArchiviPrintData &other)
{
    if (this == &other)
        return *this;
    m_nType = other.m_nType;
    m_lParam = other.m_lParam;
    // Fields outside the copied type keep their old contents, so a Long assigned over a Text
    // changes the number and leaves the former string in m_strText.
    switch (m_nType) {
    case Rtf:
    case RtfText:
        m_rtf = other.m_rtf;
        m_strText = other.m_strText;
        break;
    case Text:
        m_strText = other.m_strText;
        break;
    case Double:
        m_dNumber = other.m_dNumber;
        m_strText = other.m_strText;
        break;
    case Time:
        m_time = other.m_time;
        m_strText = other.m_strText;
        break;
    case Long:
        m_lValue = other.m_lValue;
        break;
    default:
        break;
    }
    return *this;
}

void VArchiviPrintData::SetRtf(const VByteBuffer &rtf, const QString &text)
{
    m_rtf = rtf;
    if (text.isNull()) {
        m_nType = Rtf;
    } else {
        m_nType = RtfText;
        m_strText = text;
    }
}

void VArchiviPrintData::SetText(const QString &text)
{
    m_nType = Text;
    m_strText = text;
}

void VArchiviPrintData::SetDouble(double value, const QString &format)
{
    m_nType = Double;
    m_dNumber = VNumberRound(value, format);
    m_strText = format;
}

void VArchiviPrintData::SetLong(qint32 value)
{
    m_nType = Long;
    m_lValue = value;
}

void VArchiviPrintData::SetTime(const QDateTime &time, const QString &format)
{
    m_nType = Time;
    m_time = time;
    m_strText = format;
}
