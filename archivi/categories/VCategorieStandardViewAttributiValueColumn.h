#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardAttributiTable.h"

#include "VGridDbColumn.h"

#include <QDateTime>
#include <QString>

class VCategorieStandardAttributiValueTable;
class VCategorieStandardViewAttributiCalcolateColumn;

// The value of one attribute for the rows of a category view. The column is
// not bound to the category table: the view loads and saves its records
// through the archive's value table, one category at a time. The cell
// edits by the attribute's type: text, integer, decimal and date by their
// format, a list by the code of a choice.
class DEDEZOV_EXPORT VCategorieStandardViewAttributiValueColumn : public VGridDbColumn {
public:
    struct Part_t {
        QString text;
        long integer = 0;
        double decimal = 0;
        QDateTime date;
        QString display; // the choice shown for a list
    };

    VCategorieStandardViewAttributiValueColumn(long idAttributo, unsigned char tipoDato,
                                               VCategorieStandardAttributiTable::DataExtra extra);
    ~VCategorieStandardViewAttributiValueColumn() override;

    using DataExtra = VCategorieStandardAttributiTable::DataExtra;

    // The grid column kind that edits the type.
    static int KindOf(unsigned char tipoDato);
    // What a value is by its type and extra data (the attribute pane edits
    // values of every type in one column and shares these).
    static QString DisplayText(unsigned char tipoDato, const DataExtra &extra, const Part_t &part);
    // Takes an editor's value; false when nothing was typed. Throws
    // VGridData::Error for a number or date it cannot read.
    static bool TakeEdit(unsigned char tipoDato, const DataExtra &extra, Part_t &part, const QVariant &edit);
    static double NumericValue(unsigned char tipoDato, const DataExtra &extra, const Part_t &part);
    static QString ListDisplay(const DataExtra &extra, long id);
    static QString ListCode(const DataExtra &extra, long id);
    static QList<QPair<QVariant, QString>> ListChoices(const DataExtra &extra);
    // The attribute's value row of the category the table is open on; false
    // (and an empty part) when it has none.
    static bool ReadPart(Part_t &part, long idAttributo, VCategorieStandardAttributiValueTable &values);
    // Into the attribute's value row, edited or added.
    static void WritePart(const Part_t &part, long idAttributo, VCategorieStandardAttributiValueTable &values);

    void SetId(int id) { m_nId = id; }
    int GetId() const { return m_nId; }
    long GetIdAttributo() const { return m_lIdAttributo; }
    unsigned char GetTipoDato() const { return m_nTipoDato; }
    void SetCalcolata(VCategorieStandardViewAttributiCalcolateColumn *column) { m_pCalcolata = column; }
    VCategorieStandardViewAttributiCalcolateColumn *GetCalcolata() const { return m_pCalcolata; }

    Part_t &GetPart(void *record) const { return *static_cast<Part_t *>(Part(record)); }
    // From the value row of the attribute, or empty and null when the
    // category has none.
    void LoadValue(void *record, VCategorieStandardAttributiValueTable &values) const;
    // Into the value row (edited or added) when the record changed.
    void SaveValue(void *record, VCategorieStandardAttributiValueTable &values) const;
    bool IsChanged(void *record) const { return State(record) & stateChanged; }
    // "valore" of the formulas: the integer, the decimal or the chosen
    // list entry's value; 0 for the other types.
    double GetNumericValue(void *record) const;
    // "code - text" of the choice with that id; empty when none.
    QString GetListDisplay(long id) const;
    QString GetListCode(long id) const;

    int GetRecordSize() const override { return int(sizeof(Part_t)); }
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *) override {}
    void NewRecord(void *record) override;
    void SaveRecord(void *) override {}
    int IsBind() const override { return 0; }
    void DataExchange(VGridData &data) override;
    QList<QPair<QVariant, QString>> GetChoices() const override;

private:
    int m_nId = 0;
    long m_lIdAttributo;
    VCategorieStandardViewAttributiCalcolateColumn *m_pCalcolata = nullptr;
    VCategorieStandardAttributiTable::DataExtra m_extra;
    unsigned char m_nTipoDato;
};
