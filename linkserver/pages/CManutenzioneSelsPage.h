/*
 * Binds the generic assigned-items list to maintenance units: the template arguments name the
 * record type, the two element members that concern it and the reader for its records, while the
 * overrides supply what differs.
 */
#pragma once
#include "lumolink_export.h"
#include "CPagesRecords.h"
#include "CTreeSelsList.h"

// The maintenance units assigned to the selected element or type.
class LUMOLINK_EXPORT CManutenzioneSelsPage
    : public CTreeSelsList<CQrzElemInfo::CQrzManInfo, &CQrzElemInfo::manInfos, &CQrzElemInfo::inheritMan, &CPagesRecords::ReadMans> {
    Q_OBJECT
public:
    explicit CManutenzioneSelsPage(CAssignDataSite *site, QObject *parent = nullptr);

protected:
    int ListImage(const CQrzElemInfo &record, int i) const override;
    bool GoTo(const CQrzElemInfo &record, int i) const override;
    int UsaTipoText(bool check) const override;
    int DetailsTitle() const override;
    int ItemLabel() const override;
};
