#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetReportGroup.h"

// The print choices of a reference-data group: what the module allows (new
// page per node, the node's value in the page head, the short description)
// and what the user chose.
class DEDEZOV_EXPORT VReportOption : public VdbRecordsetReportGroup::Option {
public:
    quint8 m_bAllowNewPage = 0;
    quint8 m_bAllowInHead = 0;
    quint8 m_bAllowBreve = 0;
    quint8 m_bNewPage = 0;
    quint8 m_bInHead = 0;
    quint8 m_bBreve = 0;

    bool IsNewPage() const { return m_bAllowNewPage && m_bNewPage; }
    bool IsInHead() const { return m_bAllowInHead && m_bInHead; }
    bool IsBreve() const { return m_bAllowBreve && m_bBreve; }

    // int32 100, then new page, in head and short description as bytes 0/1
    // (the version is not checked when reading).
    void Serialize(VArchive &archive) override;
};
