#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbTextColumn.h"

// Reader of the rows of a standard-chapter export file (every version
// carries id, type, code and text). Keys: "type" for a top chapter,
// "type|code" below the top, so imported top chapters meet the existing
// ones by type alone and the others by type and code.
class DEDEZOV_EXPORT VCapitoliStandardTableUpgrade : public VdbRecordsetUpgrade {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetCode(int notTopLevel) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(VdbBookmark bm) override;
    // The last row loaded: its id in the file and its type.
    long GetFileId() const { return m_Id.GetValue(); }
    int GetTipo() const { return m_Tipo.GetValue(); }
    QString GetCodice() const { return m_Codice.GetValue(); }

private:
    VdbLongColumn m_Id;
    VdbByteColumn m_Tipo;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Text;
};
