#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiTypeColumn.h"

#include "VGridDbListBase.h"
#include "VGridDbListColumn.h"
#include "VGridDbRtfColumn.h"
#include "VGridDbTextColumn.h"

#include <QHash>
#include <functional>
#include <memory>

class VArchive;
class VArchivi;
class VEditorChange;
class VGridDataObject;

// The attribute pane of one subdivision's frame: the attribute definitions
// (code, description, unit, type, formula, what the category view shows),
// all editable, and for the current pertinent category of the view the
// value of each attribute and of its formula. A change of a definition that
// the category view shows rebuilds the view's attribute columns.
class DEDEZOV_EXPORT VCategorieStandardAttributiView : public VGridDbListBase {
public:
    enum ColumnId { ColCodice = 1, ColDescrizione = 2, ColTipo = 3, ColValore = 4, ColFormula = 5, ColUMisura = 6,
                    ColVisCatStd = 7 };

    explicit VCategorieStandardAttributiView(unsigned char n);
    ~VCategorieStandardAttributiView() override;

    unsigned char GetSuddivisione() const { return m_nSuddivisione; }
    VCategorieStandardAttributiTable &GetTable() { return m_table; }
    // Binds the archive and loads the attributes. The type column shows
    // only where IsTipoShown.
    void Create(VArchivi *archive);
    // The attributes' types are shown and changed on a file database by
    // everyone, on a server database by an administrator or the archive's
    // owner (by everyone while the database has no rights in force).
    static bool IsTipoShown(VArchivi *archive);
    // The category whose values show (0: none; the pane is then idle).
    void SetCategoria(long id, const QString &code, const QString &text, double importo);
    long GetCategoria() const { return m_idCategoria; }
    // "Attributi", then ": [code] text" when a category is given, then the
    // values suffix.
    QString GetCaption() const { return m_caption; }
    void Reload();
    // The chosen change on the description of every attribute, then the
    // rows again (no selection, no cancel: the list is short).
    // The attribute descriptions through the bulk change: how many changed.
    int RtfFormatAllFont(VEditorChange &change);
    // Formulas shown as their text instead of their value.
    void SetShowFormulas(bool show);
    bool IsShowFormulas() const { return m_bShowFormulas; }

    // The formula's result of an attribute for the current category (the
    // formula's error when it fails).
    QString GetCalcolato(long idAttributo) const { return m_calcolati.value(idAttributo); }
    VCategorieStandardAttributiTypeColumn &GetValoreColumn() { return m_colValore; }

    // Asks the data type of an attribute (the type dialog): false when the
    // user cancels. Without one the type is chosen from the list.
    using TipoEditor = std::function<bool(int &type, VCategorieStandardAttributiTable::DataExtra &extra)>;
    void SetTipoEditor(TipoEditor editor) { m_tipoEditor = std::move(editor); }
    // The type of the row's attribute through the editor; stored on OK.
    bool EditTipo(int row);
    // Whether the cell is the type of a stored attribute, edited by EditTipo.
    bool IsTipoCell(int row, int col) const;

    // Attribute rows pasted or dropped come in as new attributes before the
    // row they land on. Rows of a pane of the same database and subdivision
    // are this pane's own rows (a drop with the move effect moves them);
    // others are read from the source database's attributes.
    VCategorieStandardAttributiTable *OnRowDataCopyOpen(VArchive &stream, VdbDatabase *source, int sameGrid);
    // A new attribute after row after with the definition of the source's
    // row; its id.
    long OnRowDataCopy(VCategorieStandardAttributiTable *source, VdbBookmark bm, long after);
    void OnRowDataCopyClose(VCategorieStandardAttributiTable *source);
    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;
    // Asks before attributes go (their values in every archive go with
    // them); No is the default answer.
    int OnRowRemoveConfirm() override;

    int RecordSave(int row, void *record) override;
    void DataExchange(VGridData &data) override;
    int OnEditCell(int row, int col) override;
    QList<QPair<QVariant, QString>> CellGetChoices(int row, int col) override;

protected:
    // The stream of copied rows carries the pane's subdivision (one byte
    // after the database and the archive).
    void OnRowDataStreamHead(VArchive &ar) override;
    VdbRecordset *DataOpenSourceRs(VArchive &stream, VdbDatabase *source, int sameArchive, long archiveId,
                                   qint32 &context) override;
    void DataCloseSource(qint32 context) override;
    long DataCopyItemRs(qint32 context, VdbRecordset *source, VdbBookmark item, long afterId, int &cancel) override;

private:
    // Stores the row being typed into and takes the focus off the rows; a
    // refused store drops what was typed.
    void LeaveCell();
    void LoadValori();
    void DefinitionChanged();
    // The formula's result for the row's value as typed, before it is stored.
    void Recalculate(int row);
    static QString FormatCalcolato(const QString &formula, const QString &format, double valore, double importo);

    VCategorieStandardAttributiTable m_table;
    VArchivi *m_pArchivi = nullptr;
    unsigned char m_nSuddivisione;
    long m_idCategoria = 0;
    double m_dImporto = 0;
    QString m_caption;
    bool m_bShowFormulas = false;
    bool m_bStoring = false;
    VGridDbTextColumn m_colCodice;
    VGridDbRtfColumn m_colDescrizione;
    VGridDbTextColumn m_colUMisura;
    VGridDbListColumn m_colTipo;
    VCategorieStandardAttributiTypeColumn m_colValore;
    VGridDbTextColumn m_colFormula;
    VGridDbListColumn m_colVisCatStd;
    QHash<long, QString> m_calcolati;
    TipoEditor m_tipoEditor;
    // The source of rows taken in from another pane, while they come in.
    std::unique_ptr<VCategorieStandardAttributiTable> m_copySource;
};
