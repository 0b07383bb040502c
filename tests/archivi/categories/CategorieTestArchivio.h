#pragma once
#include "VArchivi.h"

// A measurement archive of a job database, as far as the categories need
// it (open it with SetOpen).
class CategorieTestArchivio : public VArchivi {
public:
    ~CategorieTestArchivio() override { Close(); }
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};
