#pragma once
#include "lumolink_export.h"
#include "CSelectedArtsQuantitaColumn.h"

#include "CQrzElemInfo.h"
#include "VGridCore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CArticoliSelsPage;
class CAssignDataSite;
class VArchive;

// The price-list articles assigned to the selected element or type, one
// row per entry of its article list: the dimension and quantity
// expressions are edited here and evaluated over the element's parameters
// (a type's only checked), articles arrive by drop or paste from the
// price-list grid or from another such grid, and every change goes back to
// the dialog's record at once: the grid keeps no rows of its own.
class LUMOLINK_EXPORT CSelectedArtsGrid : public VGridCore {
public:
    enum ColumnId {
        ColCodice = 1,
        ColDescrizione = 2,
        ColUM = 3,
        ColQuantita = 4,
        ColPrezzo = 5,
        ColTipologia = 6,
        ColPartiUguali = 7,
        ColLunghezza = 8,
        ColLarghezza = 9,
        ColAltezza = 10,
        ColImporto = 11,
    };
    // The right-drag menu's choices.
    enum DropMode { DropNone = 0, DropReplace = 4007, DropInsert = 4008 };

    // One entry of the parameter menu of an expression cell.
    struct ParamMenuItem {
        int id = 0; // 0 for the separator
        QString text;
        QString name;
    };

    explicit CSelectedArtsGrid(CAssignDataSite *site);
    ~CSelectedArtsGrid() override;

    void SetPage(CArticoliSelsPage *page) { m_pPage = page; }
    CAssignDataSite *GetSite() const { return m_pSite; }
    void SetHideImporto(int hide) { m_bHideImporto = hide; }
    int GetHideImporto() const { return m_bHideImporto; }
    static QString ImportoFormat();
    static QStringList DimensionKeywords();

    // The rows and rights for the selected node; the amount column's
    // visibility and title.
    void UpdateRowsState();
    void UpdateImportoTitle();

    // The parameter menu of a row's expression cell: the numeric parameters
    // of the selected record, those this article already uses first.
    QList<ParamMenuItem> GetParamMenu(int row) const;
    // The text a chosen menu entry puts into the cell's editor.
    static QString ParamText(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

    // The detail bodies of a row: the element, the article, the parameters.
    QStringList GetRowDetails(int row);

    // The selected record stored back after a change of one of its rows.
    void StoreRecord(const CQrzElemInfo &record, int row);
    void StoreEditedRow(const CQrzElemInfo &record, int index, int row);

    // Reads a drop or paste in the mode asked for (DropMode); the number of
    // articles placed, -1 when the data could not be read (the user was told).
    int LoadArticles(VGridDataObject &data, int mode);

    // Grid hooks.
    void DataExchange(VGridData &data) override;
    int OnSetRow(int row) override;
    int RowRemove(int first, int count, int redraw) override;
    void OnRowTrackMenuLoad(QList<int> &commands, int row) override;
    void OnRowDataSaveBegin(VGridDataObject &data) override;
    void OnRowDataSave(int row, VGridDataObject &data) override;
    void OnRowDataSaveEnd(VGridDataObject &data) override;
    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;
    void OnRowSelect() override;

    static QString MimeArticoli();
    static QString MimeGrid();

private:
    // The selected record; false when there is none, or it is no element
    // or type.
    bool GetRecord(CQrzElemInfo &record, int &kind) const;
    bool IsTipoView(int kind) const { return kind != 6 || m_bHideImporto; }
    CSelectedArtsQuantitaColumn *ColumnOf(int id);
    void StaticCell(VGridData &data, const CQrzElemInfo::CQrzArtInfo &art, int id) const;
    double ImportoTotale(const CQrzElemInfo &record) const;

    CAssignDataSite *m_pSite;
    CArticoliSelsPage *m_pPage = nullptr;
    std::vector<CSelectedArtsQuantitaColumn> m_columns;
    int m_bHideImporto = 0;
    std::unique_ptr<QByteArray> m_clipBytes;
    std::unique_ptr<VArchive> m_clipArchive;
};
