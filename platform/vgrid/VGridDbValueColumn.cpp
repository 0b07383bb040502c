/*
 * Carries one recordset column's value between the recordset, a QVariant held inside the grid's
 * raw record buffer, and the cell or its editor. ConstructRecord has to run on a buffer first;
 * LoadRecord or NewRecord then fills it, DataExchange shows and edits it, and SaveRecord writes it
 * back only if the state byte says it changed.
 */
#include "VGridDbValueColumn.h"
#include "VGridCore.h"

#include "VdbColumn.h"
#include "VfcEditControlFormat.h"

#include <new>

VGridDbValueColumn::VGridDbValueColumn(VdbColumn *column, int kind)
    : VGridDbColumn(kind)
    , m_pColumn(column)
{
}

QString VGridDbValueColumn::GetPattern() const
{
    return m_pFormat ? m_pFormat->GetControlFormat(m_formatType) : m_pattern;
}

QVariant VGridDbValueColumn::GetRecordValue(void *record) const
{
    return *static_cast<QVariant *>(Part(record));
}

void VGridDbValueColumn::SetRecordValue(void *record, const QVariant &value)
{
    *static_cast<QVariant *>(Part(record)) = value;
    unsigned char &s = State(record);
    // Null sets both stateChanged and stateEmpty, so SaveRecord still writes the cleared value.
    s = (s & ~(stateEmpty | stateNotLoaded)) | stateChanged | (value.isNull() ? stateEmpty : 0);
}

void VGridDbValueColumn::ConstructRecord(void *record)
{
    // The buffer is raw memory, so the QVariant is built in place; assigning to it before this is
    // undefined, and DestructRecord must end its life.
    new (Part(record)) QVariant();
    State(record) = stateEmpty;
}

void VGridDbValueColumn::DestructRecord(void *record)
{
    static_cast<QVariant *>(Part(record))->~QVariant();
}

void VGridDbValueColumn::LoadRecord(void *record)
{
    m_pColumn->Load(1);
    const QVariant v = m_pColumn->GetVariant();
    *static_cast<QVariant *>(Part(record)) = v;
    // Overwriting the whole state also drops stateChanged, so an unedited record writes nothing
    // back.
    State(record) = v.isNull() ? stateEmpty : 0;
}

void VGridDbValueColumn::NewRecord(void *record)
{
    const QVariant v = m_pColumn->GetDefaultValue();
    *static_cast<QVariant *>(Part(record)) = v;
    State(record) = v.isNull() ? stateEmpty : 0;
}

void VGridDbValueColumn::SaveRecord(void *record)
{
    if (!(State(record) & stateChanged))
        return;
    m_pColumn->SetVariant(GetRecordValue(record));
}

bool VGridDbValueColumn::IsEmptyEdit(const QVariant &edit)
{
    // Text of blanks only counts as empty, but a number 0 does not.
    return !edit.isValid() || edit.isNull() || (edit.typeId() == QMetaType::QString && edit.toString().trimmed().isEmpty());
}

void VGridDbValueColumn::DataExchange(VGridData &data)
{
    void *record = RecordOf(data);
    const QVariant value = GetRecordValue(record);
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = IsUpdatable(record);
        return;
    }
    if (data.IsGet()) {
        data.value = value.isNull() ? QVariant(QString()) : EditValue(value);
        return;
    }
    if (data.IsSet()) {
        if (!data.IsChanged())
            return;
        const bool empty = IsEmptyEdit(data.value);
        if (empty && !IsNullable(record))
            VGridData::ThrowError(VGridCore::s_resDataNotNull);
        // ParseEdit may throw; the slot is assigned only afterwards, so a rejected edit keeps the
        // old value.
        const QVariant stored = empty ? QVariant() : ParseEdit(data.value);
        *static_cast<QVariant *>(Part(record)) = stored;
        MarkStored(record, data, stored.isNull());
        return;
    }
    data.SetNull(value.isNull());
    data.text = value.isNull() ? QString() : FormatValue(value, &data.colour);
}

QString VGridDbValueColumn::FormatValue(const QVariant &value, quint32 *) const
{
    return value.toString();
}

QVariant VGridDbValueColumn::EditValue(const QVariant &value) const
{
    return value.toString();
}

QVariant VGridDbValueColumn::ParseEdit(const QVariant &edit) const
{
    // An edited 12 is stored as the string "12", even if a number was loaded.
    return edit.toString();
}

VGridDbValueColumn::~VGridDbValueColumn()
{
    Detach();
}
