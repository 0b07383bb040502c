#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbTextColumn.h"

// Reader of subdivision-name records: imported names replace the names of
// the same subdivision.
class DEDEZOV_EXPORT VCategorieStandardNomiTableUpgrade : public VdbRecordsetUpgrade {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetCode(int notTopLevel) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(VdbBookmark bm) override;

private:
    unsigned char m_nSuddivisione = 0;
    VdbTextColumn m_Nome{50};
    VdbTextColumn m_NomeBreve{25};
};
