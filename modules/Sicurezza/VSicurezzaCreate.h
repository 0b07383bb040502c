#pragma once
#include "modules/common/VModuleArchiviCreate.h"

// The safety kind (type 5); registered when the module loads.
class VSicurezzaCreate : public VModuleArchiviCreate {
public:
    VSicurezzaCreate();
    static VSicurezzaCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
