#pragma once
#include "dedezov_export.h"
#include "VEvidenziatore.h"

#include "VdbBoolColumn.h"
#include "VdbByteColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"

// The highlighters of one list of an archive (table Evidenziatori): a
// colour and whether rows carrying it are shown, locked and printed. Rows of
// the module tables that carry a highlighter keep it from being deleted.
class DEDEZOV_EXPORT VEvidenziatoriTable : public VdbRecordset, public VdbRecordsetDeleteCheck {
public:
    explicit VEvidenziatoriTable(VdbDatabase *database = nullptr);
    ~VEvidenziatoriTable() override;

    // The highlighters of the archive's list; new rows get both.
    void Open(long idArchivio, unsigned char listType);
    using VdbRecordset::Open;

    void GetEvidenziatore(VEvidenziatore &out) const;
    void SetEvidenziatore(const VEvidenziatore &in);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_InsOrder;
    VdbByteColumn m_ListType;
    VdbTextColumn m_Nome{80};
    VdbLongColumn m_Color;
    VdbBoolColumn m_Visible;
    VdbBoolColumn m_Lock;
    VdbBoolColumn m_Print;

protected:
    // Stream rows: int32 id, then Nome, Color, Visible, Lock, Print.
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
};
