#pragma once
#include "misure_export.h"
#include "VModuleArchiviCreate.h"

// The measurement kinds: bill of quantities (type 1) and works account
// (type 2); both registered when the module loads.
class MISURE_EXPORT VMisureCreate : public VModuleArchiviCreate {
public:
    explicit VMisureCreate(int type);
    // Type 1 or 2.
    static VMisureCreate &Instance(int type);

    VdbArchiveDef *GetDatabaseSchema() override;
    VArchivi *Create() override;
    // The measurement rows belong to their archive by IdComputo; the rows
    // of the internal price list go with the archive as well.
    void Delete(VdbDatabase *database, long idArchivio) override;
    // The internal price list first, then the measurements, whose articles
    // then find their copies.
    int Copy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &buffer, VArchiviCopyMap &map,
             VProgress &progress) override;
    // The price lists the measurements use.
    void Link(VdbDatabase *database, long idArchivio, QList<long> &linked) override;
};
