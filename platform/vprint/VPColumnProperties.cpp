/*
 * Works on copies of a column's properties, so edits reach the column only through Apply.
 */
#include "VPColumnProperties.h"

#include "VPColumn.h"

VPColumnProperties::VPColumnProperties(const VPColumn &column)
    : m_strType(column.GetType()), m_strName(column.GetName()), m_nWidth(column.GetSize().Get()),
      m_nBorder(column.GetBorder()), m_carry(column.Carry())
{
}

double VPColumnProperties::GetWidthMm() const
{
    // Zero stays exactly 0 in both directions, because it means a shared width and not a measure.
    return m_nWidth > 0 ? VPSize::ToMillimetres(m_nWidth) : 0.0;
}

void VPColumnProperties::SetWidthMm(double mm)
{
    m_nWidth = mm > 0 ? VPSize::FromMillimetres(mm) : 0;
}

void VPColumnProperties::SetBorder(int flag, bool on)
{
    // Borders 5 (left and right) with flag 4 off gives 1.
    m_nBorder = on ? (m_nBorder | flag) : (m_nBorder & ~flag);
}

void VPColumnProperties::Apply(VPColumn &column) const
{
    column.SetSize(VPSize(m_nWidth));
    column.SetBorder(m_nBorder);
    column.Carry() = m_carry;
}
