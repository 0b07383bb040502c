/*
 * Copies from the open databases what a search needs to connect by itself, so the result holds no
 * pointer to them.
 */
#include "CFindBank.h"

#include "CLumoServerApp.h"

#include "VdbDatabase.h"

CFindBank CFindBank::FromDatabase(quint8 bancaDati, const VdbDatabase *database)
{
    CFindBank bank;
    bank.bancaDati = bancaDati;
    if (database && database->IsOpen()) {
        bank.name = database->GetName();
        bank.flags = database->GetFlags() & (VdbDatabase::flagReadOnly | VdbDatabase::flagServer);
    }
    return bank;
}

QList<CFindBank> CFindBank::FromApplication(CLumoServerApp &app)
{
    QList<CFindBank> banks;
    for (quint8 b = 0; b <= 2; ++b) {
        const CFindBank bank = FromDatabase(b, app.GetBancaDatiDatabase(b));
        // Places in the list are not bank numbers: with bank 1 closed, bank 2 comes second, so use
        // bancaDati.
        if (!bank.name.isEmpty())
            banks.append(bank);
    }
    return banks;
}
