#pragma once
#include "vfc_export.h"
#include <QDateTime>
#include <QString>

class VfcEditControlFormat;

// What a date edit control shows and accepts: a date (or none) shown in
// the control's pattern (the short date by default), read back from what
// the user typed in the order of the pattern's fields.
class VFC_EXPORT VDateEditModel {
public:
    VDateEditModel();

    void SetPattern(const QString &pattern);
    void SetFormat(const VfcEditControlFormat *source, int type);
    QString GetPattern() const;
    void SetAllowEmpty(bool allow) { m_allowEmpty = allow; }

    // A null or invalid date empties the control.
    void SetValue(const QDateTime &value);
    void SetEmpty() { m_value = QDateTime(); }
    bool IsEmpty() const { return !m_value.isValid(); }
    const QDateTime &GetValue() const { return m_value; }

    QString GetText() const;
    bool SetText(const QString &text);
    QString GetMessage() const;

private:
    QString m_pattern;
    const VfcEditControlFormat *m_source = nullptr;
    int m_type = 0;
    QDateTime m_value;
    bool m_allowEmpty = true;
};
