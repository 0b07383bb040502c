/*
 * Binds the generic assigned-items list to the safety phases of an element record: the template
 * arguments choose the list, the inherit flag and the drop reader, and the overrides add images,
 * wording and navigation.
 */
#pragma once
#include "lumolink_export.h"
#include "CPagesRecords.h"
#include "CTreeSelsList.h"

// The safety phases assigned to the selected element or type.
class LUMOLINK_EXPORT CSicurezzaSelsPage
    : public CTreeSelsList<CQrzElemInfo::CQrzSicInfo, &CQrzElemInfo::sicInfos, &CQrzElemInfo::inheritSic, &CPagesRecords::ReadSics> {
    Q_OBJECT
public:
    explicit CSicurezzaSelsPage(CAssignDataSite *site, QObject *parent = nullptr);

protected:
    int ListImage(const CQrzElemInfo &record, int i) const override;
    bool GoTo(const CQrzElemInfo &record, int i) const override;
    int UsaTipoText(bool check) const override;
    int DetailsTitle() const override;
    int ItemLabel() const override;
};
