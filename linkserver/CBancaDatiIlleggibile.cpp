/*
 * Turns a failed bank read into one sentence for the user and a fuller message for the log. The
 * public constructor derives a short reason from the cause and passes it to the private one, which
 * joins it to the bank's name and place and keeps it. Reason can then hand it back unchanged if
 * the exception is examined again.
 */
#include "CBancaDatiIlleggibile.h"

#include "RicalcolaTesti_p.h"

#include "VArchiviBancheDati.h"

#include "VdbConnectionString.h"
#include "VResourceLanguage.h"

namespace {

// The name of the bank and where it is, as one text.
QString shownBank(quint8 bank, const QString &where)
{
    // The job database has no name but its place.
    const QString name = bank == 0 ? where : VArchiviBancaDatiName(static_cast<unsigned char>(bank - 1));
    // Bank 0 has its place as its name, so the brackets are dropped rather than show it twice;
    // bank 1 takes name index 0 and reads "name (place)".
    return where.isEmpty() || name == where ? name : QStringLiteral("%1 (%2)").arg(name, where);
}

QString whereOf(const QString &connection)
{
    if (connection.isEmpty())
        return {};
    return VdbConnectionString(connection).GetUserText(VResourceLanguage::GetLanguage() == VResourceLanguage::English);
}

} // namespace

QString CBancaDatiIlleggibile::Reason(const VException &e)
{
    // Tested before VdbException, its base class: the first line of this class's message is
    // already the full sentence, which would end up nested inside another one.
    if (const auto *bank = dynamic_cast<const CBancaDatiIlleggibile *>(&e))
        return bank->m_reason;
    const auto *vdb = dynamic_cast<const VdbException *>(&e);
    const QString engine = vdb ? vdb->engineText().trimmed() : QString();
    const QString reason = engine.isEmpty() ? e.message().section(QLatin1Char('\n'), 0, 0).trimmed()
                                            : VdbException::ServerReason(engine);
    return reason.isEmpty() ? RicalcolaTesti::Testo(RicalcolaTesti::MotivoIgnoto) : reason;
}

QString CBancaDatiIlleggibile::Where() const
{
    return whereOf(m_connection);
}

QString CBancaDatiIlleggibile::Text(quint8 bank, const QString &connection, const QString &reason)
{
    // Both values go into one arg call, so a "%2" inside a path is not taken for a placeholder.
    return RicalcolaTesti::Testo(RicalcolaTesti::BancaIlleggibile).arg(shownBank(bank, whereOf(connection)), reason);
}

CBancaDatiIlleggibile::CBancaDatiIlleggibile(quint8 bank, const QString &connection, const VException &cause)
    : CBancaDatiIlleggibile(bank, connection, cause, Reason(cause))
{
}

CBancaDatiIlleggibile::CBancaDatiIlleggibile(quint8 bank, const QString &connection, const VException &cause,
                                             const QString &reason)
    // The log's line names the bank too, before the layer's whole message.
    : VdbException(Text(bank, connection, reason) + QLatin1Char('\n') + cause.message(), cause.file(), cause.line())
    , m_bank(bank)
    , m_connection(connection)
    , m_reason(reason)
{
    // Engine text and statement exist only on a database failure; with another cause they stay
    // unset.
    if (const auto *vdb = dynamic_cast<const VdbException *>(&cause)) {
        setEngineText(vdb->engineText());
        setStatement(vdb->statement());
    }
    setUserText(Text(bank, connection, reason));
}
