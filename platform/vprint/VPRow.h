#pragma once
#include "vprint_export.h"
#include "VPHeadFootList.h"
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class VPColumn;
class VPPrint;
class VPSection;

// A print row: columns side by side, printed together as often as the row
// is printed, and the heads and foots that its pages carry. The row owns its
// columns.
class VPRINT_EXPORT VPRow {
public:
    VPRow();
    ~VPRow();
    VPRow(const VPRow &) = delete;
    VPRow &operator=(const VPRow &) = delete;

    long GetNumber() const { return m_lNumber; }
    const QString &GetName() const { return m_strName; }

    // Takes the column over; returns it.
    VPColumn *ColumnAdd(VPColumn *column);
    int GetColumnCount() const { return int(m_columns.size()); }
    VPColumn *GetColumn(int index) const { return m_columns.at(index).get(); }

    VPHeadFootList &HeadFoot() { return m_headFoot; }
    const VPHeadFootList &HeadFoot() const { return m_headFoot; }

    VPSection *GetSection() const { return m_pSection; }
    VPPrint *GetPrint() const;

private:
    friend class VPSection;
    long m_lNumber = 0;
    QString m_strName;
    std::vector<std::unique_ptr<VPColumn>> m_columns;
    VPHeadFootList m_headFoot;
    VPSection *m_pSection = nullptr;
};
