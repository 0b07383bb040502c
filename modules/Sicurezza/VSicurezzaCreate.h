#pragma once
#include "sicurezza_export.h"
#include "VModuleArchiviCreate.h"

// The safety kind (type 5); registered when the module loads.
class SICUREZZA_EXPORT VSicurezzaCreate : public VModuleArchiviCreate {
public:
    VSicurezzaCreate();
    static VSicurezzaCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
