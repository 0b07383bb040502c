#pragma once
#include "dedezov_export.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbTextColumn.h"

// Reader of the value records of a category export stream: the category
// and the attribute come through the import's maps, and a value meets the
// existing value of the same category and attribute in the archive.
class DEDEZOV_EXPORT VCategorieStandardAttributiValueTableUpgrade : public VdbRecordsetUpgrade {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetCode(int notTopLevel) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(VdbBookmark bm) override;

private:
    VdbLongColumn m_Id;
    VdbLongColumn m_IdCategoriaStandard;
    VdbLongColumn m_IdCategorieStandardAttributo;
    VdbLongColumn m_ValoreIntero;
    VdbDoubleColumn m_ValoreDouble;
    VdbTextColumn m_ValoreTesto;
    VdbDateColumn m_ValoreDate;
};
