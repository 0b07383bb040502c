#pragma once
#include "vprint_export.h"
#include <QString>

class VArchive;

// Carry-over of a column: the sum of its values so far printed at the
// bottom of a page that continues ("A riportare") and again at the top of
// the next ("Riporto"). Empty texts take the layer's own wording.
class VPRINT_EXPORT VPCarry {
public:
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool on) { m_bEnabled = on; }
    const QString &GetFormat() const { return m_strFormat; }
    void SetFormat(const QString &format) { m_strFormat = format; }
    QString GetTextToCarry() const;   // bottom of the page
    QString GetTextCarried() const;   // top of the next page
    void SetTextToCarry(const QString &text) { m_strToCarry = text; }
    void SetTextCarried(const QString &text) { m_strCarried = text; }

    // Stored form: int32 100, enabled as int32, then the three texts.
    void Serialize(VArchive &archive);

    bool operator==(const VPCarry &) const = default;

private:
    bool m_bEnabled = false;
    QString m_strFormat = QStringLiteral("#.##0,00");
    QString m_strToCarry;
    QString m_strCarried;
};
