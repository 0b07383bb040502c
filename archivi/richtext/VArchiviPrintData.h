#pragma once
#include "dedezov_export.h"
#include "VByteBuffer.h"
#include <QDateTime>
#include <QString>

// The typed value that a print command answers, and that a print variable
// holds. A setter changes only the type and its own payload; assignment
// copies the type, the caller's parameter and the payload of that type.
struct DEDEZOV_EXPORT VArchiviPrintData {
    enum Type : quint8 {
        None = 0,  // nothing answered yet
        Skip = 1,  // the key is left in the document
        Null = 2,  // the key is removed
        Error = 3,
        Rtf = 4,
        Text = 5,
        RtfText = 6, // rich text with a text beside it
        Double = 7,  // number rounded to its format, the format in text
        Time = 8,    // date and time, the format in text
        Long = 9
    };

    VArchiviPrintData() = default;
    VArchiviPrintData(const VArchiviPrintData &) = default;
    VArchiviPrintData &operator=(const VArchiviPrintData &other);

    quint8 GetType() const { return m_nType; }
    void Init() { m_nType = None; m_lParam = 0; }
    void SetNone() { m_nType = None; }
    void SetSkip() { m_nType = Skip; }
    void SetNull() { m_nType = Null; }
    void SetError() { m_nType = Error; }
    // A null text gives type Rtf, any other (even empty) RtfText.
    void SetRtf(const VByteBuffer &rtf, const QString &text = QString());
    void SetText(const QString &text);
    void SetDouble(double value, const QString &format);
    void SetLong(qint32 value);
    void SetTime(const QDateTime &time, const QString &format);
    void SetParam(qint32 param) { m_lParam = param; }
    qint32 GetParam() const { return m_lParam; }

    quint8 m_nType = None;
    VByteBuffer m_rtf;
    QString m_strText;
    double m_dNumber = 0;
    QDateTime m_time;
    qint32 m_lValue = 0;
    qint32 m_lParam = 0;
};
