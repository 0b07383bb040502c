#pragma once
#include "lumolink_export.h"

#include "VdbException.h"

#include <QString>

class VException;

// A data bank that could not be read, as its user reads it: the bank by the
// name he knows it by, its file or server, and the reason the layer gave,
// without the statement (which stays in the message, for the log). A reader
// that would otherwise price, copy or write with the bank's rows missing
// throws it and stops.
class LUMOLINK_EXPORT CBancaDatiIlleggibile : public VdbException {
public:
    // `connection`: the bank's connection text (empty when not known).
    CBancaDatiIlleggibile(quint8 bank, const QString &connection, const VException &cause);

    quint8 Bank() const { return m_bank; }
    const QString &Connection() const { return m_connection; }
    // The bank's file or server as its user knows it.
    QString Where() const;
    // Why a database failure happened, as a user reads it: the engine's
    // reason, else the first line of the message; for this failure, its
    // cause's.
    static QString Reason(const VException &e);

private:
    CBancaDatiIlleggibile(quint8 bank, const QString &connection, const VException &cause, const QString &reason);
    // "<bank> (<file or server>) cannot be read: <reason>".
    static QString Text(quint8 bank, const QString &connection, const QString &reason);

    quint8 m_bank = 0;
    QString m_connection;
    QString m_reason;
};
