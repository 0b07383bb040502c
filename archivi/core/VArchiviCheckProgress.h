#pragma once
#include "dedezov_export.h"
#include "VProgressHeadless.h"

#include <QStringList>
#include <QVector>

// Progress of the database check: a title and a list of check lines, each
// marked done when its part of the check ends. A window can show it; the
// logic only records it.
class DEDEZOV_EXPORT VArchiviCheckProgress : public VProgressHeadless {
public:
    // Appends a line; returns its number.
    int AddCheck(const QString &text);
    void SetCheck(int line);
    bool IsChecked(int line) const { return line >= 0 && line < m_done.size() && m_done.at(line); }
    const QStringList &GetLines() const { return m_lines; }
    void SetCancelEnabled(bool enabled) { m_cancelEnabled = enabled; }
    bool IsCancelEnabled() const { return m_cancelEnabled; }

private:
    QStringList m_lines;
    QVector<bool> m_done;
    bool m_cancelEnabled = true;
};
