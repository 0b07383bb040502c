/*
 * Turns rich text into plain text under the stored limit and form.
 */
#include "VEditorFrameInfo.h"
#include "VEditorRtfToText.h"

void VEditorFrameInfo::TakeText(const QByteArray &rtf)
{
    m_text = VEditorRtfToText(rtf, m_limit, m_flag);
}
