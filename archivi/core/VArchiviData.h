#pragma once
#include "dedezov_export.h"
#include "VFilterSinkChange.h"

class VArchive;
class VdbDatabase;

// A module's small per-archive data kept in the blob Information of the
// archive's catalogue row. A derived class resets its data in InitData and
// reads or writes them in SerializeData; a filter or view that changes them
// marks them modified through the sink.
class DEDEZOV_EXPORT VArchiviData : public VFilterSinkChange {
public:
    void OnFilterSinkChange() override { ChangeData(); }
    virtual ~VArchiviData();

    virtual void InitData() { m_bModified = 0; }
    // A block that cannot be read is reported and replaced by fresh data,
    // marked modified so that the next save writes it.
    virtual void LoadData(VdbDatabase *database, long idArchivio);
    // Nothing on a read-only database; failures are reported.
    virtual void SaveData(VdbDatabase *database, long idArchivio);
    virtual void ChangeData() { m_bModified = 1; }
    virtual void SerializeData(VArchive &archive);

    int IsModified() const { return m_bModified; }

protected:
    int m_bModified = 0;
};
