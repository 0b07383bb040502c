#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"
#include <QList>
#include <QSet>

class VdbLongColumn;
class VdbRecordset;

// Criteria of a tree of choices: the set of chosen ids. Applied while the set
// holds an id; a row passes when its id (or its ids) are in the set.
class DEDEZOV_EXPORT VFilterTreeData : public VFilterItemData {
public:
    VFilterTreeData();
    ~VFilterTreeData() override;

    void Reset() override;
    int IsApplied() const override;
    virtual void Set(qint32 id);
    virtual void Remove(qint32 id);
    // A checking pass brackets every refill of the choices: IsCheck answers
    // whether an id is in the set.
    virtual void BeginCheck();
    virtual void EndCheck();
    virtual bool IsCheck(qint32 id) const;

    bool Get(qint32 id) const;
    int GetCount() const;
    bool IsEmpty() const;
    // The ids in ascending order.
    QList<qint32> GetIds() const;

    int Select(int &match, qint32 id) const;
    // The id column of the current row (loaded first; null reads as 0).
    int Select(int &match, VdbLongColumn &column) const;
    // all != 0: every id must be chosen (an empty list passes); all == 0: at
    // least one (an empty list fails).
    int Select(int &match, const QList<qint32> &ids, int all) const;
    // Marks the recordset's rows of the chosen ids selected (after clearing
    // its selection when clear is non-zero); ids without a row are passed over.
    void SelectRows(VdbRecordset *recordset, int clear) const;

private:
    QSet<qint32> m_ids;
    bool m_bChecking = false;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterTreeData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterTreeData &data);
