/*
 * Copies font attributes out of a character format and writes back only those whose mask bit is
 * set. The dialog that lets a user edit them is a replaceable function shared by the whole
 * process.
 */
#include "VEditorFontInfo.h"
#include "VEditorCore.h"
#include "VEditorDocument.h"

namespace {
// A local static is built on first use, so an asker can be installed even during static
// initialisation.
VEditorFontInfo::Asker &fontAsker()
{
    static VEditorFontInfo::Asker a;
    return a;
}
} // namespace

void VEditorFontInfo::From(const VEditorCharFormat &format, const QString &face)
{
    m_face = face;
    m_size = format.size;
    m_bold = format.bold;
    m_italic = format.italic;
    m_underline = format.underline;
    m_strike = format.strike;
    m_vertical = format.vertical;
    m_color = format.color;
}

void VEditorFontInfo::Apply(VEditorCharFormat &format, VEditorDocument &document) const
{
    if (m_mask & MaskFace)
        format.font = document.AddFontNamed(m_face);
    if (m_mask & MaskStyle) {
        format.bold = m_bold;
        format.italic = m_italic;
    }
    if (m_mask & MaskSize)
        format.size = m_size;
    if (m_mask & MaskEffects) {
        format.underline = m_underline;
        format.strike = m_strike;
        format.vertical = m_vertical;
    }
    if (m_mask & MaskColor)
        format.color = m_color;
}

void VEditorFontInfo::Set(VEditorCore &core) const
{
    core.SetFontInfo(*this);
}

void VEditorFontInfo::SetAsker(Asker asker)
{
    fontAsker() = std::move(asker);
}

bool VEditorFontInfo::Ask(QObject *parent)
{
    // Without an installed asker this counts as not confirmed; calling an empty std::function
    // would throw.
    return fontAsker() && fontAsker()(*this, parent);
}
