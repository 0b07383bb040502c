#pragma once
#include "vfc_export.h"
#include "VEditControlPattern.h"

#include <QDateTime>
#include <QString>

// What a date edit control shows and accepts: a date (or none) shown in
// the control's pattern (the short date by default), read back from what
// the user typed in the order of the pattern's fields.
class VFC_EXPORT VDateEditModel : public VEditControlPattern {
public:
    VDateEditModel();

    // The short date when no pattern is set.
    QString GetPattern() const;

    // A null or invalid date empties the control.
    void SetValue(const QDateTime &value);
    void SetEmpty() { m_value = QDateTime(); }
    bool IsEmpty() const { return !m_value.isValid(); }
    const QDateTime &GetValue() const { return m_value; }

    QString GetText() const;
    bool SetText(const QString &text);
    QString GetMessage() const;

private:
    QDateTime m_value;
};
