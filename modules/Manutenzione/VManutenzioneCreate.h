#pragma once
#include "manutenzione_export.h"
#include "VModuleArchiviCreate.h"

// The maintenance kind (type 7); registered when the module loads.
class MANUTENZIONE_EXPORT VManutenzioneCreate : public VModuleArchiviCreate {
public:
    VManutenzioneCreate();
    static VManutenzioneCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
