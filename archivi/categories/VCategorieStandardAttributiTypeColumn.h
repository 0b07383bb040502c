#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardViewAttributiValueColumn.h"

#include "VGridDbColumn.h"

// The value column of the attribute pane: each row is an attribute of its
// own type, so the cell edits by the row's type (text, integer, decimal and
// date by the attribute's format, a list by a choice's code) the value of
// the category the pane shows. The record keeps the row's type and extra
// data beside the value; the value row is written once the attribute row is
// stored (a new attribute has no id before).
class DEDEZOV_EXPORT VCategorieStandardAttributiTypeColumn : public VGridDbColumn {
public:
    using Part_t = VCategorieStandardViewAttributiValueColumn::Part_t;
    struct Record_t {
        unsigned char tipo = VCategorieStandardAttributiTable::Decimale;
        Part_t value;
        VCategorieStandardAttributiTable::DataExtra extra;
        bool valueChanged = false;
    };

    explicit VCategorieStandardAttributiTypeColumn(VCategorieStandardAttributiTable &attributes);
    ~VCategorieStandardAttributiTypeColumn() override;

    // The values shown are those of the category in the archive; closed,
    // no value is shown and none can be typed.
    void OpenValori(VdbDatabase *database, long idArchivio, long idCategoria);
    void CloseValori();
    bool IsValoriOpen() const { return m_values.IsOpen(); }
    VCategorieStandardAttributiValueTable &GetValori() { return m_values; }

    Record_t &GetRecord(void *record) const { return *static_cast<Record_t *>(Part(record)); }
    bool IsValueChanged(void *record) const { return record && GetRecord(record).valueChanged; }
    // Writes a typed value into the attribute's value row.
    void SaveValue(void *record, long idAttributo);
    // "valore" of the row's formula.
    double GetNumericValue(void *record) const;
    QList<QPair<QVariant, QString>> GetChoices(void *record) const;

    int GetRecordSize() const override { return int(sizeof(Record_t)); }
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *record) override;
    // A new attribute: decimal with the default number format, stored with
    // the row.
    void NewRecord(void *record) override;
    // The extra data of a changed record goes with the attribute row.
    void SaveRecord(void *record) override;
    int IsBind() const override { return 1; }
    // Only a category's value can be typed.
    int IsUpdatable(void *record) const override;
    void DataExchange(VGridData &data) override;

private:
    VCategorieStandardAttributiValueTable m_values;
    VCategorieStandardAttributiTable *m_pAttributes;
};
