#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"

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

VdbDatabase *VArchiviGetBancaDatiDatabase(unsigned char bancaDati)
{
    const QString number = QString::number(int(bancaDati) + 1);
    VConfigRegistry config;
    QString text = config.GetProfileString(kBancheSection, QStringLiteral("BancaDati") + number);
    if (text.isEmpty())
        text = config.GetProfileString(kBancheSection, QStringLiteral("IBancaDati") + number);
    VdbConnectionString connection(text);
    const bool set = !text.isEmpty()
        && (connection.IsProviderMSJet() ? !connection.GetDataSource().isEmpty() : !connection.GetInitialCatalog().isEmpty());
    if (!set)
        return VArchiviGetCurDatabase(1);
    if (!connection.IsProviderMSJet()) {
        // A server connection logs in as the current database does.
        VdbDatabase *current = VArchiviGetCurDatabase(0);
        connection.SetSecurity(current ? VdbConnectionString(current->GetName()).Value(QStringLiteral("Persist Security Info")) : QString());
    }
    return VArchiviGetDatabase(connection.GetText(), 0);
}

VdbDatabase *VArchiviFindDatabase(const QString &identity)
{
    if (identity.isEmpty())
        return nullptr;
    for (const auto &database : VArchiviDatabases::Instance().List())
        if (database->HasIdentity(identity))
            return database.get();
    VConfigRegistry config;
    for (int bank = 0; bank < 32; ++bank) {
        const QString number = QString::number(bank + 1);
        QString text = config.GetProfileString(kBancheSection, QStringLiteral("BancaDati") + number);
        if (text.isEmpty())
            text = config.GetProfileString(kBancheSection, QStringLiteral("IBancaDati") + number);
        if (text.isEmpty())
            continue;
        VdbDatabase probe;
        probe.SetName(text);
        if (probe.HasIdentity(identity))
            return VArchiviGetBancaDatiDatabase((unsigned char)bank);
    }
    return nullptr;
}

namespace {
const bool s_finderInstalled = [] {
    VFilterSetDatabaseFinder(VArchiviFindDatabase);
    return true;
}();
} // namespace
