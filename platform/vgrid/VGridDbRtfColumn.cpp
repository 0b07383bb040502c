#include "VGridDbRtfColumn.h"
#include "VGridCore.h"
#include "VGridDbBase.h"

#include "VdbLongBinaryColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"
#include "VEditorDocument.h"

#include <new>

VGridDbRtfColumn::VGridDbRtfColumn(VdbLongBinaryColumn *rtf, VdbTextColumn *plain)
    : VGridDbColumn(VGridColumn::kindRtf)
    , m_pRtf(rtf)
    , m_pPlain(plain)
{
}

void VGridDbRtfColumn::ConstructRecord(void *record)
{
    new (Part(record)) Part_t();
    State(record) = stateEmpty;
}

void VGridDbRtfColumn::DestructRecord(void *record)
{
    GetPart(record).~Part_t();
}

void VGridDbRtfColumn::LoadRecord(void *record)
{
    Part_t &p = GetPart(record);
    p.plain = m_pPlain->GetValue();
    unsigned char s = p.plain.isEmpty() ? stateEmpty : 0;
    if (m_pRtf->Load(0))
        p.rtf = m_pRtf->GetValue();
    else
        s |= stateNotLoaded;
    State(record) = s;
}

void VGridDbRtfColumn::NewRecord(void *record)
{
    Part_t &p = GetPart(record);
    p.rtf.clear();
    p.plain.clear();
    State(record) = stateEmpty;
}

void VGridDbRtfColumn::SaveRecord(void *record)
{
    if (!(State(record) & stateChanged))
        return;
    const Part_t &p = GetPart(record);
    if (p.rtf.isEmpty()) {
        m_pRtf->SetNull();
        m_pPlain->SetNull();
        return;
    }
    m_pRtf->SetValue(p.rtf);
    QString plain = p.plain;
    if (m_pPlain->GetMaxLength() > 0 && plain.size() > m_pPlain->GetMaxLength())
        plain.truncate(m_pPlain->GetMaxLength());
    m_pPlain->SetValue(plain);
}

void VGridDbRtfColumn::LoadRtf(void *record, int row)
{
    VGridDbBase *grid = GetGrid();
    if (!grid || !grid->GetRecordset())
        return;
    VdbNoLoadColumn guard(*grid->GetRecordset());
    if (grid->dbMove(row, 1) && m_pRtf->Load(1)) {
        GetPart(record).rtf = m_pRtf->GetValue();
        State(record) &= ~stateNotLoaded;
    }
}

void VGridDbRtfColumn::DataExchange(VGridData &data)
{
    void *record = RecordOf(data);
    Part_t &p = GetPart(record);
    const int kind = data.GetKind();
    if (kind == VGridData::kindCanEdit) {
        data.result = IsUpdatable(record);
        return;
    }
    if ((kind == VGridData::kindEditGet || kind == VGridData::kindInPlaceGet || kind == VGridData::kindPasteSet
         || kind == VGridData::kindTip)
        && (State(record) & stateNotLoaded) && data.GetRow() > 0) {
        try {
            LoadRtf(record, data.GetRow());
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    if (!data.IsSet() && (State(record) & stateEmpty) && IsNullable(record))
        data.SetNull();
    if (data.IsGet()) {
        data.value = p.plain;
        return;
    }
    if (data.IsSet()) {
        if (!data.IsChanged())
            return;
        const QString text = data.value.toString();
        const bool empty = text.trimmed().isEmpty();
        if (empty && !IsNullable(record))
            VGridData::ThrowError(VGridCore::s_resDataNotNull);
        if (empty) {
            p.rtf.clear();
            p.plain.clear();
        } else {
            VEditorDocument doc;
            doc.Add(text);
            p.rtf = doc.Save();
            p.plain = text;
        }
        MarkStored(record, data, empty);
        return;
    }
    // The preview: the first line of the plain text.
    data.text = p.plain.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (kind == VGridData::kindTip)
        data.text = p.plain;
}

VGridDbRtfColumn::~VGridDbRtfColumn()
{
    Detach();
}
