/*
 * Holds what columns have in common: the link to the print through their row, a carry value handed
 * over once, and stored properties.
 */
#include "VPColumn.h"

#include "VPRow.h"

#include "VArchive.h"

VPColumn::VPColumn(long id, const QString &name) : m_lId(id), m_strName(name) {}

VPColumn::~VPColumn() = default;

QString VPColumn::GetType() const
{
    return QStringLiteral("Colonna");
}

VPPrint *VPColumn::GetPrint() const
{
    // Null until a row has been set.
    return m_pRow ? m_pRow->GetPrint() : nullptr;
}

bool VPColumn::TakeCarryValue(double &value)
{
    // The flag, not the number, marks a pending value, so a carry value of 0 is still delivered.
    if (!m_bCarryValue)
        return false;
    value = m_carryValue;
    m_bCarryValue = false;
    m_carryValue = 0;
    return true;
}

void VPColumn::OnPaginateInit() {}

void VPColumn::SerializeProperty(VArchive &archive, unsigned)
{
    if (archive.IsStoring()) {
        archive << qint32(100) << qint32(m_size.Get()) << qint32(m_nBorder);
    } else {
        qint32 version = 0;
        qint32 width = 0;
        qint32 border = 0;
        archive >> version >> width >> border;
        m_size.Set(width);
        m_nBorder = border;
    }
    m_carry.Serialize(archive);
}
