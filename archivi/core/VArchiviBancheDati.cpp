/*
 * Reads the reference data banks' settings, opens their databases and finds an open or configured
 * database by identity. A bank number leads to its connection text, which is checked for naming a
 * database before VArchiviOpenBancaDatiDatabase opens it; an unset bank falls back to the current
 * database. VArchiviGetBancaDatiDatabase wraps that call and turns exceptions into null. Loading
 * the library also registers VArchiviFindDatabase with the filters.
 */
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"
#include "VFilterDatabaseFinder.h"

namespace {

const QString kBancheSection = QStringLiteral("Program");

} // namespace

QString VArchiviGetModelsPath(int system)
{
    const QString entry = system ? QStringLiteral("SystemModels") : QStringLiteral("Models");
    QString path = VConfigRegistry().GetProfileString(kBancheSection, entry);
    if (path.isEmpty())
        path = VRegistry().GetProfileString(kBancheSection, entry);
    return path;
}

unsigned char VArchiviGetMaxBancheDati()
{
    return 2;
}

QString VArchiviGetBancaDatiConnection(unsigned char bancaDati)
{
    // Banks count from 0 but their settings from 1: bank 0 is read from "BancaDati1", bank 1 from
    // "BancaDati2".
    const QString number = QString::number(int(bancaDati) + 1);
    VConfigRegistry config;
    const QString text = config.GetProfileString(kBancheSection, QStringLiteral("BancaDati") + number);
    return text.isEmpty() ? config.GetProfileString(kBancheSection, QStringLiteral("IBancaDati") + number) : text;
}

bool VArchiviIsBancaDatiSet(const QString &text)
{
    const VdbConnectionString connection(text);
    // A text that gives a provider but no file or catalogue counts as unset, so the bank then
    // falls back to the current database.
    return !text.isEmpty()
        && (connection.IsProviderMSJet() ? !connection.GetDataSource().isEmpty() : !connection.GetInitialCatalog().isEmpty());
}

VdbDatabase *VArchiviGetBancaDatiDatabase(unsigned char bancaDati)
{
    try {
        return VArchiviOpenBancaDatiDatabase(bancaDati);
    } catch (...) {
        return nullptr;
    }
}

VdbDatabase *VArchiviOpenBancaDatiDatabase(unsigned char bancaDati)
{
    const QString text = VArchiviGetBancaDatiConnection(bancaDati);
    if (!VArchiviIsBancaDatiSet(text))
        return VArchiviGetCurDatabase(1);
    VdbConnectionString connection(text);
    if (!connection.IsProviderMSJet()) {
        // A server connection logs in as the current database does.
        VdbDatabase *current = VArchiviGetCurDatabase(0);
        connection.SetSecurity(current ? VdbConnectionString(current->GetName()).Value(QStringLiteral("Persist Security Info")) : QString());
    }
    // The connection may name the current database itself; its log setting is then left as it is.
    VdbDatabase &database = VArchiviOpenDatabase(connection.GetText(), 0);
    // A bank is mostly read, and kept open while a task reads it: a file put
    // at its path meanwhile must find none of its pages in the log.
    if (&database != VArchiviGetCurDatabase(0))
        database.SetEmptyLogAtCommit(true);
    return &database;
}

int VArchiviIsDatabaseBancheDati(VdbDatabase *database, unsigned char &n)
{
    n = 0;
    if (!database)
        return 0;
    // The first match wins. An unset bank resolves to the current database, so that database is
    // reported under the number of such a bank; a bank that cannot be opened gives null and is
    // passed over.
    for (unsigned char bank = 0; bank < VArchiviGetMaxBancheDati(); ++bank) {
        VdbDatabase *candidate = VArchiviGetBancaDatiDatabase(bank);
        if (candidate && candidate->IsOpen() && candidate->IsSame(*database)) {
            n = bank;
            return 1;
        }
    }
    return 0;
}

QString VArchiviGetDatabaseEsempi()
{
    return VConfigRegistry().GetProfileString(kBancheSection, QStringLiteral("DatabaseEsempi"));
}

QString VArchiviGetDatabaseEsempi2()
{
    return VConfigRegistry().GetProfileString(kBancheSection, QStringLiteral("DatabaseEsempi2"));
}

VdbDatabase *VArchiviFindDatabase(const QString &identity)
{
    if (identity.isEmpty())
        return nullptr;
    for (const auto &database : VArchiviDatabases::Instance().List())
        if (database->HasIdentity(identity))
            return database.get();
    for (int bank = 0; bank < 32; ++bank) {
        const QString text = VArchiviGetBancaDatiConnection((unsigned char)bank);
        if (text.isEmpty())
            continue;
        // The probe only carries the connection text as its name for the comparison, so a bank is
        // opened after its identity has matched, not while searching.
        VdbDatabase probe;
        probe.SetName(text);
        if (probe.HasIdentity(identity))
            return VArchiviGetBancaDatiDatabase((unsigned char)bank);
    }
    return nullptr;
}

namespace {
// Initialising this constant runs the lambda while the library loads; that is what makes the
// finder known to the filters, with no call needed from elsewhere.
const bool s_finderInstalled = [] {
    VFilterSetDatabaseFinder(VArchiviFindDatabase);
    return true;
}();
} // namespace

QString VArchiviBancaDatiName(unsigned char bancaDati)
{
    switch (bancaDati) {
    case 0: return VArchiviLoadString(15996);
    case 1: return VArchiviLoadString(15120);
    // Any further bank shows its number counted from 1: bank 4 is named with 5.
    default: return VArchiviLoadString(8062).arg(int(bancaDati) + 1);
    }
}
