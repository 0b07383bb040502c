#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbTextColumn.h"

// Reader of the attribute records of an export stream: an attribute meets
// the existing one of the same subdivision and code ("n-code").
class DEDEZOV_EXPORT VCategorieStandardAttributiTableUpgrade : public VdbRecordsetUpgrade {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetCode(int notTopLevel) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(VdbBookmark bm) override;

private:
    VdbLongColumn m_Id;
    VdbByteColumn m_Suddivisione;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Text;
    VdbByteColumn m_TipoDato;
    VdbLongBinaryColumn m_ExtraDato;
    VdbTextColumn m_UMisura;
    VdbTextColumn m_FormatoCalcolo;
    VdbTextColumn m_FormulaCalcolo;
    VdbByteColumn m_VisCatStd;
};
