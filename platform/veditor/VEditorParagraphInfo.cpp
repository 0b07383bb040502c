/*
 * Carries paragraph attributes between a format and a change request, where the mask decides which
 * groups reach the target. From fills the values, Ask lets an installed function edit them, and
 * Apply writes the masked groups, while Set passes the whole request to the core.
 */
#include "VEditorParagraphInfo.h"
#include "VEditorCore.h"

namespace {
// A static inside the function is created on first use, so SetAsker works even during static
// initialisation.
VEditorParagraphInfo::Asker &paragraphAsker()
{
    static VEditorParagraphInfo::Asker a;
    return a;
}
} // namespace

// Leaves the mask as it is, so the caller must set it before Apply has any effect. Tab stops are
// not carried.
void VEditorParagraphInfo::From(const VEditorParaFormat &format)
{
    m_alignment = format.alignment;
    m_leftIndent = format.leftIndent;
    m_rightIndent = format.rightIndent;
    m_firstIndent = format.firstIndent;
    m_spaceBefore = format.spaceBefore;
    m_spaceAfter = format.spaceAfter;
    m_lineSpacing = format.lineSpacing;
    m_lineMultiple = format.lineMultiple;
    m_background = format.background;
}

void VEditorParagraphInfo::Apply(VEditorParaFormat &format) const
{
    if (m_mask & MaskAlignment)
        format.alignment = m_alignment;
    if (m_mask & MaskIndents) {
        format.leftIndent = m_leftIndent;
        format.rightIndent = m_rightIndent;
        format.firstIndent = m_firstIndent;
        format.spaceBefore = m_spaceBefore;
        format.spaceAfter = m_spaceAfter;
        format.lineSpacing = m_lineSpacing;
        format.lineMultiple = m_lineMultiple;
    }
    if (m_mask & MaskBackground)
        format.background = m_background;
}

void VEditorParagraphInfo::Set(VEditorCore &core) const
{
    core.SetParagraphInfo(*this);
}

void VEditorParagraphInfo::SetAsker(Asker asker)
{
    paragraphAsker() = std::move(asker);
}

// Returns false when no function is installed; otherwise it may change this object, which it gets
// by reference.
bool VEditorParagraphInfo::Ask(QObject *parent)
{
    return paragraphAsker() && paragraphAsker()(*this, parent);
}
