/*
 * Holds two data-bank connections between the settings and their page. Load() fills both, the
 * setters change only memory, and Save() writes them, sending passwords to the keyring instead of
 * the settings.
 */
#include "COptionBancheDatiModel.h"

#include "VArchiviBancheDati.h"
#include "VArchiviResource.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"
#include "VdbConnectionString.h"
#include "VdbCredentials.h"

void COptionBancheDatiModel::Load()
{
    for (int n = 0; n < int(banks.size()); ++n) {
        Bank &bank = banks[n];
        bank.connection = VArchiviGetBancaDatiConnection((unsigned char)n);
        bank.shown = bank.connection.isEmpty() ? QString() : VdbConnectionString(bank.connection).GetShowText();
        bank.own = VArchiviIsBancaDatiSet(bank.connection);
    }
}

void COptionBancheDatiModel::SetOwn(int bank, bool own)
{
    // The connection itself is kept, so switching back before Save() brings it up again.
    banks.at(bank).own = own;
}

void COptionBancheDatiModel::SetConnection(int bank, const QString &connection)
{
    Bank &b = banks.at(bank);
    b.connection = connection;
    b.shown = connection.isEmpty() ? QString() : VdbConnectionString(connection).GetShowText();
}

QString COptionBancheDatiModel::Shown(int bank) const
{
    return banks.at(bank).own ? banks.at(bank).shown : QString();
}

QString COptionBancheDatiModel::Save()
{
    // Only now are the connections of banks without their own dropped; an empty one is stored as
    // an empty entry.
    for (Bank &bank : banks) {
        if (!bank.own)
            bank.connection.clear(), bank.shown.clear();
    }
    VRegistry().DeleteEntry(QStringLiteral("Program"), QStringLiteral("IBancaDati1"));
    VConfigRegistry config;
    for (int n = 0; n < int(banks.size()); ++n) {
        // TakePassword() must come before GetText(), so that the text written below no longer
        // holds the password. The keyring is asked first, and a refusal returns before this bank's
        // entry is written.
        VdbConnectionString connection(banks[n].connection);
        // A password never stays in the settings: the keyring keeps it.
        const QString password = connection.TakePassword();
        QString error;
        if (!password.isEmpty() && !VdbCredentials::Store(connection, password, &error))
            return VArchiviLoadString(15972).arg(error);
        // Indexes count from 0 but the entries from 1: bank 0 is stored as BancaDati1.
        config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati") + QString::number(n + 1),
                                  banks[n].connection.isEmpty() ? QString() : connection.GetText());
    }
    return {};
}
