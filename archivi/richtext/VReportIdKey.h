#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetReportGroup.h"
#include <QString>

// The key of a reference-data group: one row id (0 = no value), remapped
// through the copy map of its table (none for fixed tables).
class DEDEZOV_EXPORT VReportIdKey : public VdbRecordsetReportGroup::KeyBase {
public:
    explicit VReportIdKey(const QString &mapName = QString(), long id = 0) : m_strMap(mapName), m_lId(id) {}

    bool IsEqual(const KeyBase &other) const override;
    KeyBase *Clone() const override;
    // A version byte (100), then the id as int32.
    void Serialize(VArchive &archive) override;
    void ReMap(const VdbTableMaps &maps) override;

    QString m_strMap;
    long m_lId = 0;
};
