/*
 * Links sections to their print and keeps its fixed texts unique by id, so a lookup has at most
 * one text to find.
 */
#include "VPPrint.h"

#include "VPSection.h"

VPPrint::VPPrint(long id, const QString &name) : m_lId(id), m_strName(name) {}

VPPrint::~VPPrint() = default;

void VPPrint::SectionAdd(VPSection *section)
{
    section->m_pPrint = this;
    m_sections.append(section);
}

void VPPrint::FixedAdd(const VPFixedText &text)
{
    for (VPFixedText &f : m_fixed) {
        if (f.id == text.id) {
            f = text;
            return;
        }
    }
    m_fixed.append(text);
}

// The pointer leads into m_fixed, so a later FixedAdd can invalidate it or change the text behind
// it.
const VPFixedText *VPPrint::FindFixed(int id) const
{
    for (const VPFixedText &f : m_fixed)
        if (f.id == id)
            return &f;
    return nullptr;
}
