#pragma once
#include "lumolink_gui_export.h"
#include "CAssignDataDlgProgress.h"
#include "CAssignDataSite.h"

#include <QPointer>

class CAssignDataDlg;
class CFiltersWnd;

// The assign-data dialog as the site of its article pages: the selection,
// the elements and types, the details and the data banks are the dialog's;
// the filter panes are those of its filter window once that exists (before
// it does, nothing is filtered and nothing is shown); the progress of the
// pages' fills is the dialog's progress bar.
class LUMOLINK_GUI_EXPORT CAssignDataDlgSite : public CAssignDataSite {
public:
    explicit CAssignDataDlgSite(CAssignDataDlg &dialog);
    ~CAssignDataDlgSite() override;

    // The dialog's filter window (borrowed; null: none).
    void SetFiltersWnd(CFiltersWnd *window) { m_filters = window; }
    CFiltersWnd *GetFiltersWnd() const { return m_filters; }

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
    void ReleaseFilterView(int family) override;
    const VFilterItemData *GetAppliedFilter(int family, int item) const override;
    VProgress *GetProgress() override { return &m_progress; }
    void ShowProgress(bool show) override;

private:
    // Makes an archive the dialog's current one, so that its page shows it;
    // false when the dialog does not list it.
    bool SelectArchivio(quint8 bancaDati, qint32 idArchivio);

    CAssignDataDlg &m_dialog;
    QPointer<CFiltersWnd> m_filters;
    CAssignDataDlgProgress m_progress;
};
