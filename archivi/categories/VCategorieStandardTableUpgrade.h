#pragma once
#include "dedezov_export.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbTextColumn.h"

// Reader of the category records of an export stream (subdivision from
// version 103, amount from 102): a category meets the existing one of the
// same subdivision and code ("n-code"), and becomes pertinent to the target
// archive with the file's amount.
class DEDEZOV_EXPORT VCategorieStandardTableUpgrade : public VdbRecordsetUpgrade {
public:
    explicit VCategorieStandardTableUpgrade(long idArchivio = 0) : m_idArchivio(idArchivio) {}

    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetCode(int notTopLevel) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(VdbBookmark bm) override;

private:
    VdbLongColumn m_Id;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Text;
    double m_dImporto = 0;
    unsigned char m_nSuddivisione = 0;
    long m_idArchivio;
};
