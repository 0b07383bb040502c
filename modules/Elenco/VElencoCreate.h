#pragma once
#include "modules/common/VModuleArchiviCreate.h"

// The price-list kind (type 0); registered when the module loads.
class VElencoCreate : public VModuleArchiviCreate {
public:
    VElencoCreate();
    static VElencoCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
