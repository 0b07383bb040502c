#pragma once
#include "vfc_export.h"
#include <QString>

// A text built up bit by bit; a position of -1 means the end.
class VFC_EXPORT VStringBuffer {
public:
    VStringBuffer() = default;
    explicit VStringBuffer(const QString &text) : m_text(text) {}

    // Each returns the position just after what was inserted.
    qsizetype Insert(const QString &text, qsizetype pos = -1);
    qsizetype Insert(QChar c, qsizetype pos = -1);
    qsizetype InsertNumber(qint64 number, qsizetype pos = -1);

    qsizetype GetLength() const { return m_text.size(); }
    bool IsEmpty() const { return m_text.isEmpty(); }
    void Empty() { m_text.clear(); }
    const QString &GetString() const { return m_text; }
    operator const QString &() const { return m_text; }

private:
    QString m_text;
};
