#pragma once
#include "vprint_export.h"
#include <QList>
#include <QString>

class VPPrint;
class VPRow;

// A section of a print: rows by number. The section does not own its rows
// (derived sections may).
class VPRINT_EXPORT VPSection {
public:
    VPSection(long id, const QString &name);
    virtual ~VPSection();
    VPSection(const VPSection &) = delete;
    VPSection &operator=(const VPSection &) = delete;

    long GetId() const { return m_lId; }
    const QString &GetName() const { return m_strName; }
    virtual QString GetType() const;

    void RowAdd(VPRow *row, long number, const QString &name);
    const QList<VPRow *> &GetRows() const { return m_rows; }
    VPRow *FindRow(long number) const;

    VPPrint *GetPrint() const { return m_pPrint; }

private:
    friend class VPPrint;
    long m_lId;
    QString m_strName;
    QList<VPRow *> m_rows;
    VPPrint *m_pPrint = nullptr;
};
