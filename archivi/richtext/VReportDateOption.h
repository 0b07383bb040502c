#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetReportGroup.h"

// The print choices of the date group: new page per date and the date in
// the page head, each allowed by the module and chosen by the user.
class DEDEZOV_EXPORT VReportDateOption : public VdbRecordsetReportGroup::Option {
public:
    quint8 m_bAllowNewPage = 0;
    quint8 m_bAllowInHead = 0;
    quint8 m_bNewPage = 0;
    quint8 m_bInHead = 0;

    bool IsNewPage() const { return m_bAllowNewPage && m_bNewPage; }
    bool IsInHead() const { return m_bAllowInHead && m_bInHead; }

    // int32 100, then new page and in head as bytes 0/1.
    void Serialize(VArchive &archive) override;
};
