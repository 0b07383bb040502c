#pragma once
#include "dedezov_export.h"
#include "VArchiviLeggiDeleteCheck.h"

#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

struct VArchiviTagSide_p;

// The tree of substitution texts of the laws (table LeggiSost), in order of
// their text; a text that a law uses cannot be deleted.
class DEDEZOV_EXPORT VArchiviLeggiDefTable : public VdbRecordset, public VArchiviLeggiDeleteCheck {
public:
    explicit VArchiviLeggiDefTable(VdbDatabase *database = nullptr);
    ~VArchiviLeggiDefTable() override;

    void Open(int buffered);
    using VdbRecordset::Open;

    QString GetBufferedDaSost(VdbBookmark bm) const;
    QString GetBufferedNote(VdbBookmark bm) const;
    // Empty for key 0 or a key without row.
    QString GetBufferedDaSost(long id) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbTextColumn m_DaSost{0, adLongVarWChar};
    VdbTextColumn m_Note{0, adLongVarWChar};

protected:
    VArchiviLeggiDefTable(VdbDatabase *database, const VArchiviTagSide_p &side);

    // Stream row: int32 key, DaSost, Note; an imported row gets a new key.
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
};

// Path text of the recordset's current substitution: the top row's text in
// full, then each level's first 8 characters, joined by "/".
DEDEZOV_EXPORT QString VArchiviGetDefLeggeCodice(VdbRecordset &recordset);
DEDEZOV_EXPORT QString VArchiviGetDefMarcatoreCodice(VdbRecordset &recordset);
