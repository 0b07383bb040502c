#pragma once
#include "lumolink_export.h"
#include "CAssignDataSite.h"

#include "CQrzArtAssignedParamsMap.h"

#include <QHash>
#include <QPair>
#include <functional>

class CFilterPanes;

// A site kept in memory: elements and types held here, one of them
// selected, the detail panel and the filter panes recorded. The pages run
// on it without the dialog (the gallery, the tests); a filter item counts
// as applied while its criteria are.
class LUMOLINK_EXPORT CAssignDataSiteMemory : public CAssignDataSite {
public:
    using DatabaseOf = std::function<VdbDatabase *(quint8 bancaDati)>;

    explicit CAssignDataSiteMemory(DatabaseOf databaseOf = {});
    ~CAssignDataSiteMemory() override;

    // The selection: an element by index, a type by key, a group of kind
    // 1..4 (no record), or nothing.
    void SelectElement(int index);
    void SelectTipo(const QString &typeKey);
    void SelectGroup(int kind);
    void SelectNothing();
    void SetElemVisible(std::function<bool(int)> visible) { m_visible = std::move(visible); }
    // The criteria of a filter item (not owned; null removes them).
    void SetFilter(int family, int item, VFilterItemData *criteria);
    // Filter panes that answer instead of the criteria set here (borrowed;
    // null: none).
    void SetFilterPanes(CFilterPanes *panes) { m_pPanes = panes; }
    void SetFasi(const QHash<QString, QString> &names) { m_fasi = names; }
    void SetLivelli(const QHash<QString, QString> &names) { m_livelli = names; }
    // What going to an assigned item does.
    std::function<bool(const CQrzElemInfo::CQrzArtInfo &)> onShowArt;
    std::function<bool(const CQrzElemInfo::CQrzCapInfo &)> onShowCap;
    std::function<bool(const CQrzElemInfo::CQrzSicInfo &)> onShowSic;
    std::function<bool(const CQrzElemInfo::CQrzManInfo &)> onShowMan;

    QList<CQrzElemInfo> elementi;
    TypeMap tipi;
    // What the pages showed and asked for.
    QString detailsTitle;
    QStringList detailsBodies;
    int invalidated = 0;
    int filterViewShown = -1;
    QList<int> filterViewsFilled;

    bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const override;
    void SetSelectedElemInfo(const CQrzElemInfo &record) override;
    QList<CQrzElemInfo> &GetElementi() override { return elementi; }
    TypeMap &GetTipi() override { return tipi; }
    bool IsElemVisible(int index) const override;
    void InvalidateElemTree() override { ++invalidated; }
    QString GetFaseName(const QString &id) const override { return m_fasi.value(id); }
    QString GetLivelloName(const QString &id) const override { return m_livelli.value(id); }
    void ShowMarkupDetails(const QString &title, const QString &body) override;
    void ShowMarkupDetails(const QString &title, const QStringList &bodies) override;
    bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art) override { return onShowArt && onShowArt(art); }
    bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap) override { return onShowCap && onShowCap(cap); }
    bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic) override { return onShowSic && onShowSic(sic); }
    bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &man) override { return onShowMan && onShowMan(man); }
    VdbDatabase *GetBancaDatiDatabase(quint8 bancaDati) override;
    CQrzArtAssignedParamsMap *GetAssignedParams() override { return &m_params; }
    void FillFilterView(int family) override;
    void ShowFilterView(int archiveType) override;
    void ReleaseFilterView(int family) override;
    const VFilterItemData *GetAppliedFilter(int family, int item) const override;
    VProgress *GetProgress() override { return nullptr; }

private:
    DatabaseOf m_databaseOf;
    CFilterPanes *m_pPanes = nullptr;
    int m_kind = 0;
    int m_index = -1;
    QString m_typeKey;
    std::function<bool(int)> m_visible;
    QHash<QPair<int, int>, VFilterItemData *> m_filters;
    QHash<QString, QString> m_fasi;
    QHash<QString, QString> m_livelli;
    CQrzArtAssignedParamsMap m_params;
};
