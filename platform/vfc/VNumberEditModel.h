#pragma once
#include "vfc_export.h"
#include "VEditControlPattern.h"

#include <QString>

// What a number edit control shows and accepts: a value (or none) shown in
// the control's pattern, read back from what the user typed. The pattern is
// fixed, or asked of a pattern source by type each time, so that a change of
// the archive's display formats shows at the next redraw.
class VFC_EXPORT VNumberEditModel : public VEditControlPattern {
public:
    VNumberEditModel();

    QString GetPattern() const { return GetRawPattern(); }

    void SetValue(double value);
    void SetEmpty();
    bool IsEmpty() const { return m_empty; }
    double GetValue() const { return m_value; }

    // The value in the pattern; empty when there is none.
    QString GetText() const;
    // Takes what the user typed; false, keeping the value, when it is no
    // number (GetMessage then says what to write).
    bool SetText(const QString &text);
    QString GetMessage() const;

private:
    double m_value = 0;
    bool m_empty = true;
};
