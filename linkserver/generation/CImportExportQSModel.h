#pragma once
#include "lumolink_export.h"
#include "CAssignDataSite.h"
#include "CQrzArtAssignedParamsMap.h"
#include "CCapitolatiSelsPage.h"
#include "CImportExportQS.h"
#include "CManutenzioneSelsPage.h"
#include "CRevitTipiGrid.h"
#include "CSelectedArtsGridQS.h"
#include "CSicurezzaSelsPage.h"
#include "CTreeElemsGroupInfoCategoria.h"
#include "CTreeElemsGroupInfoElemento.h"
#include "CTreeElemsGroupInfoFamiglia.h"
#include "CTreeElemsGroupInfoTipo.h"
#include "CTreeElemsTree.h"

#include <functional>

class CLumoServerApp;
class QObject;

// The quick-set dialog apart from its window: the file read, the element
// tree over it (category, family, type), the types grid with its check
// columns, the four read-only pickers of the chosen type and the details.
// It is the pickers' site, answering with the type of the current row, so
// that the assign-data dialog's article grid and item lists serve here
// unchanged. Nothing here changes the records.
class LUMOLINK_EXPORT CImportExportQSModel : public CAssignDataSite {
public:
    // path: the add-in's exchange file; esporta: 1 export, 0 import.
    CImportExportQSModel(CLumoServerApp *app, const QString &path, int esporta);
    ~CImportExportQSModel() override;

    CImportExportQS &GetFile() { return m_file; }
    bool IsExport() const { return m_file.IsExport(); }
    CTreeElemsTree &GetTree() { return m_tree; }
    CRevitTipiGrid &GetGrid() { return m_grid; }
    CSelectedArtsGridQS &GetArts() { return m_arts; }
    CCapitolatiSelsPage &GetCaps() { return m_caps; }
    CSicurezzaSelsPage &GetSics() { return m_sics; }
    CManutenzioneSelsPage &GetMans() { return m_mans; }

    // Reads the file (see CImportExportQS::LoadInfos) and fills the tree
    // and the grid; 0 when the file was refused (the user was told).
    int Load();
    // Builds the element tree and fills the types grid.
    void FillTypesTree();
    // The confirm command is there only with records.
    bool CanSave() const { return !m_file.GetElementi().isEmpty(); }

    // The record behind a types-grid row: a type (kind 5) from the type
    // map, any other kind the element that made the node. False for a row
    // without a usable node or record.
    bool GetRowElemInfo(int row, CQrzElemInfo &record, int &kind, int &index, int &second) const;
    // The current row changed: the details of the row and the pickers.
    void OnSetRow(int row);
    int GetCurrentRow() const { return m_row; }

    // Where the confirm command writes: export asks for a new quick-set
    // file (empty when the user cancels), import writes the exchange file.
    QString GetTargetPath(QObject *parent);
    // Writes the ticked rows; 1 when written (the result code is then 1).
    int OnSave(QObject *parent);
    void OnCancel();
    int GetResult() const { return m_nResult; }

    // The details text as the panel shows it, and who is told of a change.
    const QString &GetDetails() const { return m_details; }
    std::function<void(const QString &markup)> onDetails;
    // The dialog's own detail text (a null body empties the panel).
    void ShowMarkupDetails(const QString &title, const QString *body);

    // CAssignDataSite: the pickers' view of the dialog.
    bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const override;
    void SetSelectedElemInfo(const CQrzElemInfo &) override {}
    QList<CQrzElemInfo> &GetElementi() override { return m_file.Elementi(); }
    TypeMap &GetTipi() override { return m_file.Tipi(); }
    bool IsElemVisible(int) const override { return true; }
    void InvalidateElemTree() override {}
    QString GetFaseName(const QString &id) const override;
    QString GetLivelloName(const QString &id) const override;
    void ShowMarkupDetails(const QString &title, const QString &body) override;
    void ShowMarkupDetails(const QString &title, const QStringList &bodies) override;
    bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &) override { return false; }
    bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &) override { return false; }
    bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &) override { return false; }
    bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &) override { return false; }
    VdbDatabase *GetBancaDatiDatabase(quint8 bancaDati) override;
    CQrzArtAssignedParamsMap *GetAssignedParams() override { return &m_params; }
    void FillFilterView(int) override {}
    void ShowFilterView(int) override {}
    const VFilterItemData *GetAppliedFilter(int, int) const override { return nullptr; }
    VProgress *GetProgress() override { return nullptr; }

private:
    QString RowBody(const CRevitTipiGrid::RowData &row, const CQrzElemInfo &record) const;
    void SetDetails(const QString &markup);

    CLumoServerApp *m_pApp;
    CImportExportQS m_file;
    CTreeElemsTree m_tree;
    CTreeElemsGroupInfoCategoria m_categoria;
    CTreeElemsGroupInfoFamiglia m_famiglia;
    CTreeElemsGroupInfoTipo m_tipo;
    CTreeElemsGroupInfoElemento m_elemento;
    CRevitTipiGrid m_grid;
    CSelectedArtsGridQS m_arts;
    CCapitolatiSelsPage m_caps;
    CSicurezzaSelsPage m_sics;
    CManutenzioneSelsPage m_mans;
    CQrzArtAssignedParamsMap m_params;
    int m_row = -1;
    int m_nResult = 0;
    QString m_details;
};
