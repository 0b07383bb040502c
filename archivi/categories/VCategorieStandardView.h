#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardPertinentiTable.h"
#include "VCategorieStandardTable.h"

#include "VFilterBool.h"
#include "VFilterText.h"

#include "VGridDataRowRefs.h"
#include "VGridDbTreeBase.h"
#include "VGridDbRtfColumn.h"
#include "VGridDbTextColumn.h"
#include "VGridDbValueColumn.h"

#include "VExist.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class VArchive;
class VCategorieStandardAttributiView;
class VEditorChange;
class VArchivi;
class VGridDataObject;
class VCategorieStandardViewAttributiCalcolateColumn;
class VCategorieStandardViewAttributiValueColumn;
struct VDockingPaneFrameInfo;

// The category grid of one subdivision in an archive: the subdivision's
// category tree of the job database, a tick on the categories pertinent to
// the archive with their amount, and one column per attribute value and
// per calculated attribute of the subdivision. Ticking a category makes it
// pertinent (its values come from the outside source); unticking it asks
// first and is refused while the archive's measurements use it. Attribute
// cells are edited only on pertinent rows. Three filters (pertinence, code,
// description) restrict the rows; a category shows with its ancestors.
//
// The grid engine of the subdivision's view window; a test drives it
// without a screen.
class DEDEZOV_EXPORT VCategorieStandardView : public VGridDbTreeBase {
public:
    enum ColumnId { ColPertinente = 2012, ColCodice = 100, ColDescrizione = 101, ColImporto = 103, ColAttributi = 5000 };
    // The standard-categories component of an archive (rights).
    static constexpr int s_nComponent = 57;

    explicit VCategorieStandardView(unsigned char n);
    ~VCategorieStandardView() override;

    // The frame description of subdivision n; null from 20 on.
    static VDockingPaneFrameInfo *GetFrameInfo(unsigned char n);
    // The view that the archive's frame of subdivision n holds; null when
    // that frame or view does not exist or n >= 20.
    static VCategorieStandardView *GetView(VArchivi *archive, unsigned char n);

    unsigned char GetSuddivisione() const { return m_nSuddivisione; }
    const QString &GetTitle() const { return m_title; }
    // The title up to its first tab (the whole title when the tab leads).
    QString GetPaneCaption() const;
    VArchivi *GetArchivi() const { return m_pArchivi; }
    VCategorieStandardTable &GetTable() { return m_table; }
    VCategorieStandardPertinentiTable &GetPertinenti() { return m_pertinenti; }

    // Binds the archive: fixed columns, tables on its database, read-only
    // unless the archive grants writing the component. No row is loaded.
    void Create(VArchivi *archive);
    // Reopens both tables, rebuilds the attribute columns and loads the
    // rows; the focused cell stays.
    void Requery();
    // Rebuilds the attribute columns; the focused category stays.
    void ReloadColAttribute();
    // Reads the row of the category again (its attribute values changed
    // elsewhere); nothing when the category shows in no loaded row.
    void ReloadCategoria(long idCategoria);
    void LoadColAttribute();
    void RemoveColAttribute(int removeFromGrid);
    const std::vector<std::unique_ptr<VCategorieStandardViewAttributiValueColumn>> &GetValueColumns() const
    {
        return m_valueCols;
    }

    // The filters the frame's filter pane shows, and their titles (index 0
    // pertinence, 1 code, 2 description).
    static QString GetFilterTitle(int index);
    VFilterBool &GetFilterPertinenza() { return m_filterPertinenza; }
    VFilterText &GetFilterCodice() { return m_filterCodice; }
    VFilterText &GetFilterDescrizione() { return m_filterDescrizione; }
    // The filters changed: the rows are loaded again through them.
    void ApplyFilters();
    // The tooltips of the applied filters; empty when none is applied.
    QString GetFilterCaption() const { return m_filterCaption; }

    bool IsPertinente(long idCategoria) const;
    double GetImporto(long idCategoria) const;
    // Ticks or unticks the row's category (the check-box click).
    void TogglePertinenza(int row);
    // Commands that change the categories need a writable archive.
    bool CanCommand() const;
    // The bulk change of the rich texts the user asked for: the category
    // descriptions (element 32794; only the selected rows when the change is
    // limited to them) and the attribute descriptions of the pane (32795).
    // Answers how many texts changed (those of a run cancelled half-way
    // stay changed), -1 when the change did not start.
    enum { ElementCategorie = 32794, ElementAttributi = 32795 };
    int RtfFormatAllFont(VEditorChange &change, VCategorieStandardAttributiView *attributi);
    // The categories of the selected rows (the focus row when none).
    QList<long> GetSelectedIds() const;
    bool HasSelectedRows() const { return !GetSelection().isEmpty(); }

    // Told whenever the current category changes (id 0: none, or not
    // pertinent), so that the attribute pane shows it.
    using CategoriaSite = std::function<void(long id, const QString &code, const QString &text, double importo)>;
    void SetCategoriaSite(CategoriaSite site) { m_site = std::move(site); }

    void *RecordLoad(int row) override;
    int RecordSave(int row, void *record) override;
    int OnEditCell(int row, int col) override;
    void DataExchange(VGridData &data) override;
    int OnSetRow(int row) override;
    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

    // Row copy: the rows travel as references (database, archive, ids) and
    // are taken in as new categories after the target row, beside it.
    void OnRowDataSaveBegin(VGridDataObject &data) override;
    void OnRowDataSave(int row, VGridDataObject &data) override;
    void OnRowDataSaveEnd(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;
    // The categories of the source database, all subdivisions; kept until
    // OnRowDataCopyClose.
    VCategorieStandardTable *OnRowDataCopyOpen(VArchive &ar, VdbDatabase *source);
    // A copy of the source's row after row after (under parent when after
    // is 0): code and texts; the new row's id.
    long OnRowDataCopy(VCategorieStandardTable *source, VdbBookmark bm, long after, long parent);
    void OnRowDataCopyClose(VCategorieStandardTable *source);

protected:
    int OnTreeLoadFilterRow(VdbBookmark bm) override;
    int OnTreeLoadFilterChildRow(VdbBookmark bm) override;
    void OnTreeItemNewRow(VdbBookmark bm) override;

private:
    void LoadRows();
    // The focus back on the category id, or else on the row number.
    void RestoreFocus(int row, int col, long id);
    void RequeryPertinenti();
    // The ids that pass the applied filters, with their ancestors.
    void BuildPass();
    bool RowMatches(VdbBookmark bm);
    void LoadAttributi(void *record, int row, long idCategoria);
    // Reads the values of the pertinent rows around row in one query.
    void PrefetchValori(int row, long idCategoria);
    void ForgetValori();
    void ComputeCalcolate(void *record, long idCategoria);
    void SetPertinenza(long idCategoria, bool pertinent);
    // Where rows pasted on a grid row go: after it, under its parent (after
    // the last top category for the append row).
    void GetPastePlace(int row, long &after, long &parent) const;
    // Whether the rows ids of source may come in: when a copy would take a
    // code already used in the subdivision (or by another copy), the user
    // says so; "No", the default, pastes nothing.
    bool AcceptCopiedCodes(const VCategorieStandardTable &source, const QList<long> &ids) const;
    // Takes the rows of the clipboard record in after after (under parent
    // when after is 0), all or none: how many came in.
    int CopyRows(QByteArray &bytes, long after, long parent);

    VCategorieStandardTable m_table;
    VCategorieStandardPertinentiTable m_pertinenti;
    VArchivi *m_pArchivi = nullptr;
    unsigned char m_nSuddivisione;
    QString m_title;
    VFilterBool m_filterPertinenza;
    VFilterText m_filterCodice;
    VFilterText m_filterDescrizione;
    std::vector<std::unique_ptr<VCategorieStandardViewAttributiValueColumn>> m_valueCols;
    std::vector<std::unique_ptr<VCategorieStandardViewAttributiCalcolateColumn>> m_calcCols;
    VGridDbTextColumn m_colCodice;
    VGridDbRtfColumn m_colDescrizione;
    VGridDbValueColumn m_colPertinente;
    VGridDbValueColumn m_colImporto;
    // The values of rows about to load, read together; a row's entry is
    // taken (and dropped) when its record loads, so a row loaded again
    // reads the database again.
    VCategorieStandardAttributiValueTable m_valori;
    QSet<long> m_valoriPending;
    VExist m_pass;
    bool m_bFiltered = false;
    QString m_filterCaption;
    CategoriaSite m_site;
    // The site is not told of the focus moves of a rebuild.
    bool m_bSiteQuiet = false;
    VGridDataRowRefs m_copyRefs;
    std::unique_ptr<VCategorieStandardTable> m_copySource;
};
