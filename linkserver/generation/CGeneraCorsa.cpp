/*
 * Reports a generation run that failed and puts its archive back. The names and the database
 * pointer are taken at construction, so Interrotta can log the failure and show one message
 * without asking the archive again; Rimetti then runs the caller's reopening.
 */
#include "CGeneraCorsa.h"
#include "CGeneraTarget.h"
#include "GeneraTesti_p.h"
#include "Genera_p.h"

#include "VArchivi.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VException.h"
#include "VPrompt.h"

// The archive may be null. Only a pointer to its database is kept, so the database must outlive
// this object.
CGeneraCorsa::CGeneraCorsa(QString metodo, VArchivi *archive)
    : m_metodo(std::move(metodo))
    , m_nome(CGeneraTarget::Nome(archive))
    , m_mostrato(CGeneraTarget::NomeMostrato(archive))
    , m_pDatabase(archive ? archive->GetDatabase() : nullptr)
{
}

void CGeneraCorsa::Interrotta(const Genera::Interrotta &causa) const
{
    // True only with a database, which is what lets the message below use the pointer unchecked.
    const bool caduta = m_pDatabase && m_pDatabase->IsConnectionLost();
    qCWarning(lcGenera).noquote() << QStringLiteral("%1: the run stopped on a failure, nothing written into archive %2%3: %4")
                                         .arg(m_metodo, m_nome,
                                              caduta ? QStringLiteral(" (the connection to the server was lost)") : QString(),
                                              causa.dettaglio);
    // The server's reason on one line: the log has it whole.
    QString text = GeneraTesti::Testo(GeneraTesti::InterrottaErrore).arg(m_mostrato, VdbException::ServerReason(causa.motivo));
    if (caduta)
        text += QLatin1Char('\n') + GeneraTesti::Testo(GeneraTesti::ConnessioneCadutaDi).arg(m_pDatabase->GetUserText());
    // What the user read, for whoever helps him from the log.
    qCInfo(lcGenera).noquote() << QStringLiteral("%1: told the user: %2").arg(m_metodo, QString(text).replace(u'\n', QStringLiteral(" | ")));
    VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
}

// Only a VException is caught; another exception from riapri reaches the caller.
void CGeneraCorsa::Rimetti(const std::function<void()> &riapri) const
{
    Genera::SoloLog soloLog;
    try {
        riapri();
    } catch (const VException &e) {
        qCWarning(lcGenera).noquote() << QStringLiteral("%1: the archive could not be opened again: %2").arg(m_metodo, e.fullMessage());
    }
}
