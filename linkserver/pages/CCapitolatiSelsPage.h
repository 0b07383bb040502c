/*
 * Binds the generic assigned-items list to specification articles through its template arguments:
 * the item type, the record members holding the items and their inherit setting, and the function
 * that reads the items.
 */
#pragma once
#include "lumolink_export.h"
#include "CPagesRecords.h"
#include "CTreeSelsList.h"

// The specification articles assigned to the selected element or type.
class LUMOLINK_EXPORT CCapitolatiSelsPage
    : public CTreeSelsList<CQrzElemInfo::CQrzCapInfo, &CQrzElemInfo::capInfos, &CQrzElemInfo::inheritCap, &CPagesRecords::ReadCaps> {
    Q_OBJECT
public:
    explicit CCapitolatiSelsPage(CAssignDataSite *site, QObject *parent = nullptr);

protected:
    int ListImage(const CQrzElemInfo &record, int i) const override;
    bool GoTo(const CQrzElemInfo &record, int i) const override;
    // This and the two below return text ids of PagesTesti, not the texts themselves.
    int UsaTipoText(bool check) const override;
    int DetailsTitle() const override;
    int ItemLabel() const override;
};
