#pragma once
#include "dedezov_export.h"
#include "VFilterStatusInfo.h"
#include <QList>

class VArchive;

// Which filters of an owner are shown, kept from one run to the next: the
// owner's default records, the records loaded from a stream, and their
// reconciliation when the set of filters changed.
//
// Stream (little-endian): int32 version (101 written; 100 and 101 read), then
// per record int32 1, int32 id, string title, string tooltip title (not in
// version 100, where it is the title), byte listed, byte visible; then int32 0.
class DEDEZOV_EXPORT VFilterShownStateInfo {
public:
    VFilterShownStateInfo();
    ~VFilterShownStateInfo();

    void SetDefaultLoadFiltersVisibilityInfo(const QList<VFilterStatusInfo> &records);
    void GetDefaultLoadFiltersVisibilityInfo(QList<VFilterStatusInfo> &records) const;

    bool IsFilterVisible(const VFilterItem *item) const;
    int GetFilterPos(const VFilterItem *item) const;
    // By tooltip title, case-sensitive.
    int GetFilterPos(const QString &tooltipTitle) const;

    // Turns the loaded records into the defaults with their stored
    // visibility: 0 when there are no defaults (nothing changes), else 1.
    int ValidateLoadedOnDefault();

    // 1 when written; 0 when the archive is loading or a write fails.
    int SaveFiltersVisibilityInfo(VArchive &ar) const;
    // Empties the current records and reads them; 0 for a storing archive,
    // an unknown version or a broken stream (the records read before stay).
    int LoadFiltersVisibilityInfo(VArchive &ar);

    // What was loaded, after validation the records to apply.
    QList<VFilterStatusInfo> m_aCurrent;

private:
    QList<VFilterStatusInfo> m_aDefault;
};
