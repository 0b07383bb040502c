#pragma once
#include "vfc_export.h"

#include <QString>

class VfcEditControlFormat;

// Where a number or date control takes its pattern from: a fixed pattern,
// or a pattern source asked by type each time (so that a change of the
// archive's display formats shows at the next redraw); and whether an
// empty text clears the value.
class VFC_EXPORT VEditControlPattern {
public:
    void SetPattern(const QString &pattern);
    void SetFormat(const VfcEditControlFormat *source, int type);
    // The pattern as it stands now (empty when none is set).
    QString GetRawPattern() const;
    void SetAllowEmpty(bool allow) { m_allowEmpty = allow; }
    bool IsEmptyAllowed() const { return m_allowEmpty; }

private:
    QString m_pattern;
    const VfcEditControlFormat *m_source = nullptr;
    int m_type = 0;
    bool m_allowEmpty = true;
};
