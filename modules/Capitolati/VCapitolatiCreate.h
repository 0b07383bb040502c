#pragma once
#include "modules/common/VModuleArchiviCreate.h"

// The specifications kind (type 4); registered when the module loads.
class VCapitolatiCreate : public VModuleArchiviCreate {
public:
    VCapitolatiCreate();
    static VCapitolatiCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
