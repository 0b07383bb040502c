/*
 * Records hidden codes and derives the shown ones by filtering the full list, so a code that was
 * never hidden counts as shown.
 */
#include "VPrintOptionPrint.h"

VPrintOptionPrint::VPrintOptionPrint(const QString &name, const QString &allCodes)
    : m_strName(name), m_strAll(allCodes)
{
}

VPrintOptionPrint::~VPrintOptionPrint() = default;

QString VPrintOptionPrint::GetView() const
{
    QString out;
    for (QChar c : m_strAll)
        if (IsView(c))
            out += c;
    return out;
}

void VPrintOptionPrint::SetView(const QString &shown)
{
    m_strHidden.clear();
    for (QChar c : m_strAll)
        if (!shown.contains(c))
            m_strHidden += c;
}
