#pragma once
#include "dedezov_export.h"

#include "VGridDbColumn.h"

#include <QString>

class VCategorieStandardViewAttributiValueColumn;

// The calculated value of an attribute for the rows of a category view:
// the attribute's formula over its value ("valore") and the category's
// amount ("importo"), shown with the attribute's format. Never edited. A
// formula that cannot be evaluated shows its error in the cell and in the
// cell's tooltip rather than a number.
class DEDEZOV_EXPORT VCategorieStandardViewAttributiCalcolateColumn : public VGridDbColumn {
public:
    struct Part_t {
        double value = 0;
        QString error; // why the formula gave no value
    };

    VCategorieStandardViewAttributiCalcolateColumn(VCategorieStandardViewAttributiValueColumn *valueColumn,
                                                   QString formula, QString format);
    ~VCategorieStandardViewAttributiCalcolateColumn() override;

    void SetId(int id) { m_nId = id; }
    int GetId() const { return m_nId; }
    VCategorieStandardViewAttributiValueColumn *GetValueColumn() const { return m_pValue; }
    const QString &GetFormula() const { return m_formula; }

    Part_t &GetPart(void *record) const { return *static_cast<Part_t *>(Part(record)); }
    // The formula over valore and importo: true with the value, or false
    // with why it failed.
    static bool Evaluate(const QString &formula, double valore, double importo, double &value, QString &error);
    // Computes the record of a row from its value record and its amount:
    // null for an empty formula, the error for one that fails.
    void Compute(void *record, double importo) const;

    int GetRecordSize() const override { return int(sizeof(Part_t)); }
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *) override {}
    void NewRecord(void *) override {}
    void SaveRecord(void *) override {}
    int IsBind() const override { return 0; }
    int IsUpdatable(void *) const override { return 0; }
    void DataExchange(VGridData &data) override;

private:
    int m_nId = 0;
    VCategorieStandardViewAttributiValueColumn *m_pValue;
    QString m_formula;
    QString m_format;
};
