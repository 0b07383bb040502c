/*
 * Words a failed thread start from one CThreadRoom diagnosis: a resource text in the user's
 * language, or the diagnosis's own wording for the log.
 */
#include "CNoThreadText.h"

#include "CThreadRoom.h"
#include "VResourceLanguage.h"

namespace {

// String ids of the LumoServerN resources; the texts of 6160, 6162 and 6164 need a %1 for arg to
// fill.
enum Id {
    LimiteProcessi = 6160,
    LimiteSistema = 6161,
    SpazioIndirizzi = 6162,
    Memoria = 6163,
    AltroErrore = 6164,
};

QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace

QString CNoThreadText::UserText(int nError)
{
    const CThreadRoom::Shortage shortage = CThreadRoom::WhatIsShort(0, nError);
    switch (shortage.eKind) {
    case CThreadRoom::Shortage::Processes:
        return Testo(LimiteProcessi).arg(shortage.nLimit);
    case CThreadRoom::Shortage::SystemThreads:
        return Testo(LimiteSistema);
    case CThreadRoom::Shortage::AddressSpace:
        return Testo(SpazioIndirizzi).arg(shortage.nLimit);
    case CThreadRoom::Shortage::Memory:
        return Testo(Memoria);
    case CThreadRoom::Shortage::OtherError:
        // Shares the general text below, which carries the reason itself.
        break;
    }
    return Testo(AltroErrore).arg(CThreadRoom::WhyNoThread(0, nError));
}

QString CNoThreadText::LogText(int nError)
{
    return CThreadRoom::WhyNoThread(0, nError);
}
