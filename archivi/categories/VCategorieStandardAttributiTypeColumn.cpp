/*
 * Shows and edits one category's values in a grid whose rows have different data types. LoadRecord
 * takes the type and extra data from the attribute table's current row and the value from
 * m_values, and DataExchange then works on that record. Storing is split: SaveRecord puts the
 * extra data into the attribute row, and SaveValue writes the value once that row has an id.
 */
#include "VCategorieStandardAttributiTypeColumn.h"

#include "VGridColumn.h"
#include "VGridData.h"

#include "VNumberCreate.h"

#include <new>

using Tipo = VCategorieStandardAttributiTable::TipoDato;
using Valore = VCategorieStandardViewAttributiValueColumn;

VCategorieStandardAttributiTypeColumn::VCategorieStandardAttributiTypeColumn(VCategorieStandardAttributiTable &attributes)
    : VGridDbColumn(VGridColumn::kindReference), m_pAttributes(&attributes)
{
}

VCategorieStandardAttributiTypeColumn::~VCategorieStandardAttributiTypeColumn()
{
    Detach();
}

void VCategorieStandardAttributiTypeColumn::OpenValori(VdbDatabase *database, long idArchivio, long idCategoria)
{
    // Closing comes before the test, so a call without a database or category leaves no values of
    // the previous category on show.
    CloseValori();
    if (!database || !idCategoria)
        return;
    m_values.SetDatabase(database);
    m_values.Open(idArchivio, idCategoria);
}

void VCategorieStandardAttributiTypeColumn::CloseValori()
{
    if (m_values.IsOpen())
        m_values.Close();
}

void VCategorieStandardAttributiTypeColumn::ConstructRecord(void *record)
{
    // The record's memory is raw and Record_t holds strings and a list, so it is built in place
    // and DestructRecord has to destroy it by hand.
    new (Part(record)) Record_t;
    State(record) = stateEmpty;
}

void VCategorieStandardAttributiTypeColumn::DestructRecord(void *record)
{
    GetRecord(record).~Record_t();
}

void VCategorieStandardAttributiTypeColumn::LoadRecord(void *record)
{
    Record_t &r = GetRecord(record);
    r = Record_t();
    VCategorieStandardAttributiTable &t = *m_pAttributes;
    // A null type counts as decimal.
    r.tipo = t.m_TipoDato.IsNull() ? static_cast<unsigned char>(Tipo::Decimale) : t.m_TipoDato.GetValue();
    t.GetDataExtra(r.extra);
    const bool found = Valore::ReadPart(r.value, t.m_Id.GetValue(), m_values);
    // A list value stores a choice's id; its display text comes from the extra data, which must be
    // loaded by now.
    if (r.tipo == Tipo::Lista)
        r.value.display = Valore::ListDisplay(r.extra, r.value.integer);
    State(record) = found ? 0 : stateEmpty;
}

void VCategorieStandardAttributiTypeColumn::NewRecord(void *record)
{
    Record_t &r = GetRecord(record);
    r = Record_t();
    r.extra.format = VNumberNumber();
    // Marked changed though nothing was typed, so that SaveRecord stores the default format with
    // the new row.
    State(record) = stateEmpty | stateChanged;
}

void VCategorieStandardAttributiTypeColumn::SaveRecord(void *record)
{
    if (State(record) & stateChanged)
        m_pAttributes->SetDataExtra(GetRecord(record).extra);
}

void VCategorieStandardAttributiTypeColumn::SaveValue(void *record, long idAttributo)
{
    Record_t &r = GetRecord(record);
    if (!r.valueChanged || !idAttributo || !m_values.IsOpen())
        return;
    Valore::WritePart(r.value, idAttributo, m_values);
    // Cleared only after WritePart returns, so an exception leaves the value marked as not yet
    // written.
    r.valueChanged = false;
    State(record) &= static_cast<unsigned char>(~stateChanged);
}

double VCategorieStandardAttributiTypeColumn::GetNumericValue(void *record) const
{
    const Record_t &r = GetRecord(record);
    return Valore::NumericValue(r.tipo, r.extra, r.value);
}

QList<QPair<QVariant, QString>> VCategorieStandardAttributiTypeColumn::GetChoices(void *record) const
{
    if (!record || GetRecord(record).tipo != Tipo::Lista)
        return {};
    return Valore::ListChoices(GetRecord(record).extra);
}

int VCategorieStandardAttributiTypeColumn::IsUpdatable(void *record) const
{
    return m_values.IsOpen() && VGridDbColumn::IsUpdatable(record) ? 1 : 0;
}

void VCategorieStandardAttributiTypeColumn::DataExchange(VGridData &data)
{
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = IsUpdatable(nullptr);
        return;
    }
    void *record = RecordOf(data);
    Record_t &r = GetRecord(record);
    const bool empty = State(record) & stateEmpty;
    if (data.IsSet()) {
        if (!data.IsChanged() || !m_values.IsOpen())
            return;
        const bool filled = Valore::TakeEdit(r.tipo, r.extra, r.value, data.value);
        r.valueChanged = true;
        // Text counts as a value even when TakeEdit reports nothing filled in; the other types
        // become empty.
        MarkStored(record, data, !filled && r.tipo != Tipo::Testo);
        return;
    }
    if (data.IsGet()) {
        if (empty)
            data.value = QString();
        else if (r.tipo == Tipo::Lista)
            data.value = Valore::ListCode(r.extra, r.value.integer);
        else
            data.value = Valore::DisplayText(r.tipo, r.extra, r.value);
        return;
    }
    data.SetNull(empty);
    data.text = empty ? QString() : Valore::DisplayText(r.tipo, r.extra, r.value);
}
