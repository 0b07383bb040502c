#pragma once
#include "vprint_export.h"
#include <QList>
#include <memory>
#include <vector>

#include "VPHeadFootDataRtf.h"

// The heads and foots of a row, in the order they print. A rule requested
// with AddLine separates the next entry from the body (under a head, above a
// foot); AddFillPage sends the next foot to the bottom of the page instead
// of right under the body.
class VPRINT_EXPORT VPHeadFootList {
public:
    struct Entry {
        VPHeadFootDataRtf *data = nullptr;
        bool head = true;
        bool line = false;
        bool fillPage = false;
    };

    void AddLine(int on) { m_bLine = on != 0; }
    void AddFillPage(int on) { m_bFillPage = on != 0; }
    void HeadAdd(VPHeadFootDataRtf *data) { add(data, true); }
    void FootAdd(VPHeadFootDataRtf *data) { add(data, false); }
    // The same for data that the list keeps as long as it lives (for rows
    // made during a run, whose pages finish after their maker returned).
    void HeadAdd(std::unique_ptr<VPHeadFootDataRtf> data) { m_owned.push_back(std::move(data)); HeadAdd(m_owned.back().get()); }
    void FootAdd(std::unique_ptr<VPHeadFootDataRtf> data) { m_owned.push_back(std::move(data)); FootAdd(m_owned.back().get()); }
    void RemoveAll() { m_entries.clear(); m_owned.clear(); m_bLine = m_bFillPage = false; }

    const QList<Entry> &GetEntries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.isEmpty(); }

private:
    void add(VPHeadFootDataRtf *data, bool head)
    {
        m_entries.append({data, head, m_bLine, !head && m_bFillPage});
        m_bLine = false;
        m_bFillPage = false;
    }

    QList<Entry> m_entries;
    std::vector<std::unique_ptr<VPHeadFootDataRtf>> m_owned;
    bool m_bLine = false;
    bool m_bFillPage = false;
};
