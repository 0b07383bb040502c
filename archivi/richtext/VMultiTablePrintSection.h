#pragma once
#include "dedezov_export.h"
#include "VPSection.h"
#include <QList>

class VArchiviPrintProcess;
class VPHeadFootDataRtf;
class VPRow;

// A print section that collects the rows of several tables and gives them
// common heads and foots. Rows are numbered from 20000 in the order they are
// added; the section owns them.
class DEDEZOV_EXPORT VMultiTablePrintSection : public VPSection {
public:
    VMultiTablePrintSection();
    ~VMultiTablePrintSection() override;

    QString GetType() const override;

    void RowAdd(VPRow *row, const QString &name);
    // The head (with a rule) when one is set.
    void AddHead(VPRow *row);
    // The foot under the body, then the page foot at the bottom of the page,
    // each with a rule, for those that are set.
    void AddFoot(VPRow *row);
    // Gives each set head or foot the process's matching document, or clears
    // it when the process has none.
    void SetHeadFootData(VPRow *row, VArchiviPrintProcess *process);

    VPHeadFootDataRtf *m_pHead = nullptr;
    VPHeadFootDataRtf *m_pPageFoot = nullptr;
    VPHeadFootDataRtf *m_pFoot = nullptr;

    long GetNextRowNumber() const { return m_lNextRow; }

private:
    long m_lNextRow = 20000;
    QList<VPRow *> m_rows;
};
