#pragma once
#include "dedezov_export.h"
#include "VExist.h"

#include <array>
#include <memory>

class VArchivi;
class VCategorieStandardTable;
class VdbDatabase;

// Maps the category ids of one database onto the categories pertinent to an
// archive of another (or of the same) database: across databases a category
// is known by its subdivision and code, within one by its id. The tables and
// the pertinence sets are read once, at first need.
class DEDEZOV_EXPORT VCategorieStandardTableSync {
public:
    VCategorieStandardTableSync(VdbDatabase *source, VArchivi *target);
    ~VCategorieStandardTableSync();
    VCategorieStandardTableSync(const VCategorieStandardTableSync &) = delete;
    VCategorieStandardTableSync &operator=(const VCategorieStandardTableSync &) = delete;

    // The pertinent category of the target archive that source id stands
    // for in subdivision n; 0 when none.
    long Lookup(long id, unsigned char n);
    // Whether the category is pertinent to the target archive (in any
    // subdivision: the set of n holds the archive's whole pertinence).
    bool Exist(long id, unsigned char n);

private:
    VCategorieStandardTable &Source();
    VCategorieStandardTable &Target();

    std::unique_ptr<VCategorieStandardTable> m_pSource;
    std::unique_ptr<VCategorieStandardTable> m_pTarget;
    VdbDatabase *m_pSourceDatabase;
    VArchivi *m_pTargetArchive;
    std::array<VExist, 20> m_exist;
    bool m_bSameDatabase;
    std::array<bool, 20> m_loaded{};
};
