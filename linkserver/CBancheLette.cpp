/*
 * Hands out the databases of banks 0 to 2, settling each at its first request: the pointer or the
 * failure is remembered until Reset.
 */
#include "CBancheLette.h"

#include "CBancaDatiIlleggibile.h"
#include "CLumoServerApp.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBanche, "lumo.banks")

CBancheLette::CBancheLette(CLumoServerApp *app, QString metodo) : m_pApp(app), m_strMetodo(std::move(metodo)) {}

VdbDatabase *CBancheLette::Banca(int bank)
{
    if (!m_pApp || bank < 0 || bank > 2)
        return nullptr;
    if (!m_tentate[bank]) {
        // Set before the attempt, so a bank that fails is not opened, logged or added to the
        // reasons again; later requests get the stored null.
        m_tentate[bank] = true;
        try {
            m_banche[bank] = m_pApp->LeggiBancaDati(quint8(bank));
        } catch (const CBancaDatiIlleggibile &e) {
            m_banche[bank] = nullptr;
            m_motivi << e.userMessage();
            qCWarning(lcBanche).noquote() << QStringLiteral("%1: data bank %2 cannot be read, its items are left out:").arg(m_strMetodo).arg(bank)
                                          << QString(e.message()).replace(QLatin1Char('\n'), QStringLiteral(" / "));
        }
    }
    return m_banche[bank];
}

void CBancheLette::Reset()
{
    std::fill(std::begin(m_tentate), std::end(m_tentate), false);
    // Drops the pointers without closing anything, so the next Banca asks the application again.
    std::fill(std::begin(m_banche), std::end(m_banche), nullptr);
    m_motivi.clear();
}
