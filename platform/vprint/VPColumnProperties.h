#pragma once
#include "vprint_export.h"
#include "VPCarry.h"
#include <QString>

class VPColumn;

// The properties a column's sheet edits, apart from its window: width,
// borders and carry-over, copied from the column and written back on OK.
class VPRINT_EXPORT VPColumnProperties {
public:
    explicit VPColumnProperties(const VPColumn &column);

    QString GetType() const { return m_strType; }
    QString GetName() const { return m_strName; }
    // Width in millimetres; 0 takes what the row leaves free.
    double GetWidthMm() const;
    void SetWidthMm(double mm);
    int GetBorder() const { return m_nBorder; }
    void SetBorder(int flag, bool on);
    VPCarry &Carry() { return m_carry; }

    void Apply(VPColumn &column) const;

private:
    QString m_strType;
    QString m_strName;
    int m_nWidth;
    int m_nBorder;
    VPCarry m_carry;
};
