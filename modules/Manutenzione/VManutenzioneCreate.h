#pragma once
#include "modules/common/VModuleArchiviCreate.h"

// The maintenance kind (type 7); registered when the module loads.
class VManutenzioneCreate : public VModuleArchiviCreate {
public:
    VManutenzioneCreate();
    static VManutenzioneCreate &Instance();

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
};
