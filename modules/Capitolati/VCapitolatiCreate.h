#pragma once
#include "capitolati_export.h"
#include "VModuleArchiviCreate.h"

// The specifications kind (type 4); registered when the module loads.
class CAPITOLATI_EXPORT VCapitolatiCreate : public VModuleArchiviCreate {
public:
    VCapitolatiCreate();
    static VCapitolatiCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
