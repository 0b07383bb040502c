/*
 * Gives rows their number and name as they are added and finds them by number; a row points back
 * to the section it was last added to.
 */
#include "VPSection.h"

#include "VPRow.h"

VPSection::VPSection(long id, const QString &name) : m_lId(id), m_strName(name) {}

VPSection::~VPSection() = default;

QString VPSection::GetType() const
{
    return QStringLiteral("Sezione");
}

void VPSection::RowAdd(VPRow *row, long number, const QString &name)
{
    row->m_lNumber = number;
    row->m_strName = name;
    row->m_pSection = this;
    m_rows.append(row);
}

// When a number was added twice, the row added first is returned.
VPRow *VPSection::FindRow(long number) const
{
    for (VPRow *row : m_rows)
        if (row->GetNumber() == number)
            return row;
    return nullptr;
}
