#pragma once
#include "vfc_export.h"
#include <QString>
#include <QStringList>

// The choice of a display pattern, as the number and date pattern pickers
// offer it: a list of common patterns, a text the user may edit, and a
// preview of sample values in the pattern being chosen.
class VFC_EXPORT VPatternSelectModel {
public:
    enum Kind { Number, Date };

    explicit VPatternSelectModel(Kind kind);

    Kind GetKind() const { return m_kind; }
    // The common patterns of the kind; the current text is listed first
    // when it is not one of them.
    QStringList GetPatterns() const;

    void SetText(const QString &text) { m_text = text; }
    const QString &GetText() const { return m_text; }
    // Whether the text can be used as a pattern of the kind.
    bool IsValid() const;
    // Sample values in the text's pattern, one per line; empty when the
    // text is no pattern.
    QString GetPreview() const;

private:
    Kind m_kind;
    QString m_text;
};
