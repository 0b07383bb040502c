#pragma once
#include "dedezov_export.h"
#include "VdbBoolColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

struct VArchiviTagSide_p;

// What the tables of laws (Leggi) and markers (Marcatori) share: one row
// per TAG found in the rich texts, with its substitution, note and (laws
// only) the repealed flag.
class DEDEZOV_EXPORT VArchiviTagTable : public VdbRecordset {
public:
    ~VArchiviTagTable() override;

    // All rows; with buffered set, TAG, substitution, flag and note are
    // readable by bookmark.
    void Open(int buffered);
    using VdbRecordset::Open;

    QString GetBufferedTAG(VdbBookmark bm) const;
    long GetBufferedIdDaSost(VdbBookmark bm) const;
    int GetBufferedFlag(VdbBookmark bm) const;
    QString GetBufferedNote(VdbBookmark bm) const;
    // The first row in table order whose TAG is exactly text (case counts);
    // a null bookmark when none.
    VdbBookmark FindByTAG(const QString &text) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_TAG{0, adLongVarWChar};
    VdbLongColumn m_IdDaSost;
    VdbBoolColumn m_Flag; // Abrogato for laws; not stored for markers
    VdbTextColumn m_Note{0, adLongVarWChar};

protected:
    VArchiviTagTable(VdbDatabase *database, const VArchiviTagSide_p &side);

    // Stream row: TAG, substitution key, flag, note (column forms).
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;

private:
    int m_nTAG = -1, m_nIdDaSost = -1, m_nFlag = -1, m_nNote = -1;
    bool m_bFlagBound;
};
