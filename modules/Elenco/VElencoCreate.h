#pragma once
#include "elenco_export.h"
#include "VModuleArchiviCreate.h"

// The price-list kind (type 0); registered when the module loads.
class ELENCO_EXPORT VElencoCreate : public VModuleArchiviCreate {
public:
    VElencoCreate();
    static VElencoCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
    // The price list's print commands (VElencoPrint).
    void PrintProcess(VArchiviPrintProcess &process) override;
    void PrintCommand(VArchivi *archivio, VArchiviPrintCommands_t &commands, const QString &text) override;
};
