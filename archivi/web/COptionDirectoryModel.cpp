/*
 * Moves the five folder settings between the suite's configuration and the fields of an options
 * page; Load fills the fields and Save writes back whatever they hold, without checks.
 */
#include "COptionDirectoryModel.h"

#include "VArchiviBancheDati.h"
#include "VConfigRegistry.h"
#include "VHelpPath.h"

void COptionDirectoryModel::Load()
{
    models = VArchiviGetModelsPath(0);
    help = VHelpGetPath();
    systemModels = VArchiviGetModelsPath(1);
    esempi = VArchiviGetDatabaseEsempi();
    esempi2 = VArchiviGetDatabaseEsempi2();
}

void COptionDirectoryModel::Save() const
{
    // The help folder is stored through its own setter, the other four directly under "Program".
    VHelpSetPath(help);
    VConfigRegistry config;
    const QString section = QStringLiteral("Program");
    config.WriteProfileString(section, QStringLiteral("Models"), models);
    config.WriteProfileString(section, QStringLiteral("SystemModels"), systemModels);
    config.WriteProfileString(section, QStringLiteral("DatabaseEsempi"), esempi);
    config.WriteProfileString(section, QStringLiteral("DatabaseEsempi2"), esempi2);
}
