#pragma once
#include "vgrid_export.h"
#include "VGridDbColumn.h"

#include <QByteArray>
#include <QString>

class VdbLongBinaryColumn;
class VdbTextColumn;

// A rich text shown by its plain text (a preview): the rich text itself
// (long binary, RTF) is read only when a cell needs it, the plain text comes
// with the row. An edit is plain text; it is stored as a new rich text with
// its plain form beside it (cut to the plain column's size).
class VGRID_EXPORT VGridDbRtfColumn : public VGridDbColumn {
public:
    VGridDbRtfColumn(VdbLongBinaryColumn *rtf, VdbTextColumn *plain);
    ~VGridDbRtfColumn() override;
    // Binds other recordset columns (null: unbound); no record buffer may
    // exist meanwhile.
    void Bind(VdbLongBinaryColumn *rtf, VdbTextColumn *plain)
    {
        m_pRtf = rtf;
        m_pPlain = plain;
    }

    struct Part_t {
        QByteArray rtf;
        QString plain;
    };
    Part_t &GetPart(void *record) const { return *static_cast<Part_t *>(Part(record)); }

    int GetRecordSize() const override { return int(sizeof(Part_t)); }
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *record) override;
    void NewRecord(void *record) override;
    void SaveRecord(void *record) override;
    // Bound only with both columns.
    int IsBind() const override { return m_pRtf && m_pPlain; }
    void DataExchange(VGridData &data) override;

protected:
    // Reads the rich text of the row when it was not loaded with it.
    virtual void LoadRtf(void *record, int row);

    VdbLongBinaryColumn *m_pRtf;
    VdbTextColumn *m_pPlain;
};
