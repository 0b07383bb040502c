#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"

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
