#pragma once
#include "dedezov_export.h"
#include <QString>

// A print command offered to the command picker: its text, led by one tab
// per level of depth, and its kind (0 group heading, 1 and 3 commands,
// 5 value).
struct DEDEZOV_EXPORT VArchiviPrintCommand_t {
    VArchiviPrintCommand_t() = default;
    VArchiviPrintCommand_t(const QString &text, quint8 kind) : m_strText(text), m_nKind(kind) {}

    QString m_strText;
    quint8 m_nKind = 1;

    bool operator==(const VArchiviPrintCommand_t &) const = default;
};
