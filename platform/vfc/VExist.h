#pragma once
#include "vfc_export.h"
#include <QSet>

// A set of record ids, for "is this one among them" tests.
class VFC_EXPORT VExist {
public:
    explicit VExist(int hashSize = 17) { m_ids.reserve(hashSize); }

    // True when id was not there yet.
    bool Add(qint64 id)
    {
        const qsizetype before = m_ids.size();
        m_ids.insert(id);
        return m_ids.size() != before;
    }
    bool Remove(qint64 id) { return m_ids.remove(id); }
    bool IsExist(qint64 id) const { return m_ids.contains(id); }
    qsizetype GetCount() const { return m_ids.size(); }
    bool IsEmpty() const { return m_ids.isEmpty(); }
    void RemoveAll() { m_ids.clear(); }
    const QSet<qint64> &Ids() const { return m_ids; }

private:
    QSet<qint64> m_ids;
};
