#pragma once
#include "CAssignDataSite.h"
#include "lumolink_gui_export.h"

class CAssignDataDlg;

// The assign-data dialog as the article pages see it: the selected record,
// the elements and types of its model, its detail pane, its data banks and
// the way to an assigned item. The families' filter panes are not part of
// the dialog yet: no criteria apply.
class LUMOLINK_GUI_EXPORT CAssignDataDlgSite : public CAssignDataSite {
public:
    explicit CAssignDataDlgSite(CAssignDataDlg &dialog);

    bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const override;
    void SetSelectedElemInfo(const CQrzElemInfo &record) override;
    QList<CQrzElemInfo> &GetElementi() override;
    TypeMap &GetTipi() override;
    bool IsElemVisible(int index) const override;
    void InvalidateElemTree() override;
    QString GetFaseName(const QString &id) const override;
    QString GetLivelloName(const QString &id) const override;
    void ShowMarkupDetails(const QString &title, const QString &body) override;
    void ShowMarkupDetails(const QString &title, const QStringList &bodies) override;
    bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art) override;
    bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap) override;
    bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic) override;
    bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &man) override;
    VdbDatabase *GetBancaDatiDatabase(quint8 bancaDati) override;
    CQrzArtAssignedParamsMap *GetAssignedParams() override;
    void FillFilterView(int family) override;
    void ShowFilterView(int archiveType) override;
    const VFilterItemData *GetAppliedFilter(int family, int item) const override;
    VProgress *GetProgress() override;

private:
    CAssignDataDlg &m_dialog;
};
