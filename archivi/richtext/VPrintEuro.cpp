/*
 * Holds working copies of the euro print settings beside references to the caller's variables.
 * Edits change the copies, and Ok writes them back; without Ok the caller's values stay as they
 * were.
 */
#include "VPrintEuro.h"

#include "VArchiviResource.h"
#include "VEditorRtfToText.h"

void VPrintEuro::Init(int &flag, QString &format, double &factor, VByteBuffer &description)
{
    flag = 0;
    format = QStringLiteral("0,00");
    // The fixed rate of Italian lire to one euro.
    factor = 1936.27;
    description.Set(VArchiviResource().LoadString(15442).left(4).toUtf8());
}

// The caller's variables must hold values already and outlive this object.
VPrintEuro::VPrintEuro(int &flag, QString &format, double &factor, VByteBuffer &description)
    : m_flag(flag), m_format(format), m_factor(factor), m_description(description), m_rFlag(flag),
      m_rFormat(format), m_rFactor(factor), m_rDescription(description)
{
}

QString VPrintEuro::GetDescriptionText() const
{
    return VEditorRtfToText(m_description.Bytes(), 255, 0);
}

void VPrintEuro::Ok()
{
    m_rFlag = m_flag;
    m_rFormat = m_format;
    m_rFactor = m_factor;
    m_rDescription = m_description;
}
