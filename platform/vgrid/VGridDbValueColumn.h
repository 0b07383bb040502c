#pragma once
#include "vgrid_export.h"
#include "VGridDbColumn.h"

#include <QVariant>

class VdbColumn;
class VfcEditControlFormat;

// A data column over one recordset column whose value it keeps in the slot
// as it is stored. The kinds differ in how they show the value and read an
// edited one (FormatValue, EditValue, ParseEdit).
class VGRID_EXPORT VGridDbValueColumn : public VGridDbColumn {
public:
    VGridDbValueColumn(VdbColumn *column, int kind);
    ~VGridDbValueColumn() override;

    VdbColumn *GetColumn() const { return m_pColumn; }
    // Binds the column to another recordset column (null: unbound), for a
    // grid whose recordset changes; no record buffer may exist meanwhile.
    virtual void Bind(VdbColumn *column) { m_pColumn = column; }
    // The display pattern: fixed, or a type of a format source (an
    // archive's display formats), read each time a cell is painted.
    void SetPattern(const QString &pattern) { m_pattern = pattern; }
    void SetFormat(const VfcEditControlFormat *source, int type) { m_pFormat = source; m_formatType = type; }
    QString GetPattern() const;
    // The value in a record; null for an empty one.
    QVariant GetRecordValue(void *record) const;
    void SetRecordValue(void *record, const QVariant &value);

    int GetRecordSize() const override { return int(sizeof(QVariant)); }
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *record) override;
    void NewRecord(void *record) override;
    void SaveRecord(void *record) override;
    int IsBind() const override { return m_pColumn != nullptr; }
    void DataExchange(VGridData &data) override;

protected:
    // The cell's text (and colour) for a stored value (never null here).
    virtual QString FormatValue(const QVariant &value, quint32 *colour) const;
    // What the editor starts from.
    virtual QVariant EditValue(const QVariant &value) const;
    // The stored value for an editor's value; an empty text stands for null.
    // Throws VGridData::Error with the message for a value it cannot read.
    virtual QVariant ParseEdit(const QVariant &edit) const;
    static bool IsEmptyEdit(const QVariant &edit);

private:
    VdbColumn *m_pColumn;
    QString m_pattern;
    const VfcEditControlFormat *m_pFormat = nullptr;
    int m_formatType = 0;
};
