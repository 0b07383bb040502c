/*
 * Supplies the carry-over texts, falling back to language resources when a text is empty, and
 * stores the settings.
 */
#include "VPCarry.h"

#include "VArchive.h"
#include "VResourceLanguage.h"

namespace {
const VResourceLanguage &texts()
{
    // Built on the first call and shared by all carries afterwards.
    static const VResourceLanguage r(QStringLiteral("vprint"));
    return r;
}
} // namespace

QString VPCarry::GetTextToCarry() const
{
    return m_strToCarry.isEmpty() ? texts().LoadString(101, QStringLiteral("A riportare")) : m_strToCarry;
}

QString VPCarry::GetTextCarried() const
{
    return m_strCarried.isEmpty() ? texts().LoadString(102, QStringLiteral("Riporto")) : m_strCarried;
}

void VPCarry::Serialize(VArchive &archive)
{
    // Reading must follow the writing order exactly; the stored version is read but selects
    // nothing.
    if (archive.IsStoring()) {
        archive << qint32(100) << qint32(m_bEnabled ? 1 : 0) << m_strFormat << m_strToCarry << m_strCarried;
        return;
    }
    qint32 version = 0;
    qint32 enabled = 0;
    archive >> version >> enabled >> m_strFormat >> m_strToCarry >> m_strCarried;
    m_bEnabled = enabled != 0;
}
