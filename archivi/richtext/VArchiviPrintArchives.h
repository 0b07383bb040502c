#pragma once
#include "dedezov_export.h"
#include <QHash>

class VArchivi;

// The further archives a print run opened, by archive id, shared by its
// print processes. They belong to the map; the process that releases it
// last closes and deletes them (the map's destructor does not).
class DEDEZOV_EXPORT VArchiviPrintArchives {
public:
    virtual ~VArchiviPrintArchives();

    QHash<long, VArchivi *> m_map;
    int m_nUse = 0;
};
