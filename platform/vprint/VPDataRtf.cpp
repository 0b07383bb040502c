/*
 * Fills the rich-text content from a document, plain text, RTF bytes or a fixed text of the print.
 * Each way of setting it replaces the old content and m_fixedId, which SetDataFixedParam later
 * uses to find the key of a parameter. So SetDataFixed comes first, then its parameters.
 */
#include "VPDataRtf.h"

#include "VPFixedText.h"
#include "VPPrint.h"

#include "VEditorText.h"
#include "VByteBuffer.h"

VPDataRtf::~VPDataRtf() = default;

void VPDataRtf::SetData(VEditorDocument &document, int flag)
{
    if (flag)
        m_data.Copy(document);
    else
        m_data.Move(document);
    m_bData = true;
    m_fixedId = 0;
}

void VPDataRtf::SetData(const QString &text)
{
    m_data.Empty();
    m_data.Add(text);
    m_bData = true;
    m_fixedId = 0;
}

void VPDataRtf::SetData(const VByteBuffer &rtf)
{
    m_data.Empty();
    m_data.Load(rtf.Bytes());
    m_bData = true;
    m_fixedId = 0;
}

void VPDataRtf::ResetData()
{
    m_data.Empty();
    m_bData = false;
    m_fixedId = 0;
}

bool VPDataRtf::SetDataFixed(int id)
{
    m_data.Empty();
    // Set before the lookup, so an unknown id still counts as data, with empty content.
    m_bData = true;
    m_fixedId = id;
    const VPFixedText *fixed = GetDataPrint() ? GetDataPrint()->FindFixed(id) : nullptr;
    if (!fixed)
        return false;
    m_data.Load(fixed->rtf);
    return true;
}

void VPDataRtf::SetDataFixedParam(int paramId, const VEditorDocument &value)
{
    const VPFixedText *fixed = GetDataPrint() ? GetDataPrint()->FindFixed(m_fixedId) : nullptr;
    if (!fixed || !fixed->params.contains(paramId))
        return;
    // Both sides go through the same transform, so keys are compared in that form and not as
    // typed.
    const QString wanted = KeyTextTransform(fixed->params.value(paramId));
    VEditorKey key;
    while (m_data.FindKey(u'{', u'}', key)) {
        if (KeyTextTransform(key.GetText()) == wanted) {
            if (value.IsEmpty())
                m_data.ReplaceKey(key, nullptr);
            else
                m_data.ReplaceKey(key, value);
        } else {
            // Keys of other parameters stay in the text for their own calls.
            key.Skip();
        }
    }
}

void VPDataRtf::SetDataFixedParam(int paramId, const QString &value)
{
    VEditorDocument doc;
    if (!value.isEmpty())
        doc.Add(value);
    SetDataFixedParam(paramId, doc);
}
