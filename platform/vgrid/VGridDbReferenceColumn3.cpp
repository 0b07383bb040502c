#include "VGridDbReferenceColumn3.h"
#include "VGridCore.h"
#include "VGridDbBase.h"

#include "VdbLongColumn.h"
#include "VdbRecordset.h"

#include <new>

VGridDbReferenceColumn3::VGridDbReferenceColumn3(VdbLongColumn &column)
    : VGridDbLongColumn(column, VGridColumn::kindReference)
{
}

void VGridDbReferenceColumn3::Add(long id, const QString &codice, const QString &text, int level)
{
    m_items.append({id, codice, text, static_cast<unsigned char>(level)});
}

int VGridDbReferenceColumn3::FindCodice(const QString &codice) const
{
    for (const ItemData_t &i : m_items)
        if (i.codice.compare(codice, Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

long VGridDbReferenceColumn3::FindId(const QString &codice) const
{
    for (const ItemData_t &i : m_items)
        if (i.codice == codice)
            return i.id;
    return 0;
}

int VGridDbReferenceColumn3::FindID(long id) const
{
    for (const ItemData_t &i : m_items)
        if (i.id == id)
            return 1;
    return 0;
}

QString VGridDbReferenceColumn3::GetCodice(long id) const
{
    if (id != 0)
        for (const ItemData_t &i : m_items)
            if (i.id == id)
                return i.codice;
    return {};
}

QString VGridDbReferenceColumn3::GetText(long id) const
{
    if (id != 0)
        for (const ItemData_t &i : m_items)
            if (i.id == id)
                return i.codice + QStringLiteral(" - ") + i.text;
    return m_nullText;
}

void VGridDbReferenceColumn3::SetNullStyleAsNonAppartenenti()
{
    m_nullText = QStringLiteral("Non appartenente");
    m_nullStyle = true;
}

VGridDbReferenceColumn3::Shown_t &VGridDbReferenceColumn3::Shown(void *record) const
{
    return *reinterpret_cast<Shown_t *>(static_cast<char *>(Part(record)) + sizeof(QVariant));
}

int VGridDbReferenceColumn3::GetRecordSize() const
{
    return int(sizeof(QVariant) + sizeof(Shown_t));
}

void VGridDbReferenceColumn3::ConstructRecord(void *record)
{
    VGridDbLongColumn::ConstructRecord(record);
    new (&Shown(record)) Shown_t();
    SetText(record, 0);
}

void VGridDbReferenceColumn3::DestructRecord(void *record)
{
    VGridDbLongColumn::DestructRecord(record);
    Shown(record).~Shown_t();
}

void VGridDbReferenceColumn3::LoadRecord(void *record)
{
    VGridDbLongColumn::LoadRecord(record);
    SetText(record, GetValue(record));
}

void VGridDbReferenceColumn3::NewRecord(void *record)
{
    VGridDbLongColumn::NewRecord(record);
    SetText(record, GetValue(record));
}

void VGridDbReferenceColumn3::SetText(void *record, long id)
{
    Shown_t &s = Shown(record);
    if (s.id == id)
        return;
    s.text = GetText(id);
    s.id = id;
}

QString VGridDbReferenceColumn3::GetRecordText(void *record) const
{
    return Shown(record).text;
}

void VGridDbReferenceColumn3::SetValue(int row, long id)
{
    VGridDbLongColumn::SetValue(row, id);
    if (void *record = m_pGrid ? m_pGrid->RecordGet(row) : nullptr)
        SetText(record, id);
}

void VGridDbReferenceColumn3::SetNull(int row)
{
    VGridDbLongColumn::SetNull(row);
    if (void *record = m_pGrid ? m_pGrid->RecordGet(row) : nullptr)
        SetText(record, 0);
}

VdbDatabase *VGridDbReferenceColumn3::Database() const
{
    return m_pGrid && m_pGrid->GetRecordset() ? m_pGrid->GetRecordset()->GetDatabase() : nullptr;
}

void VGridDbReferenceColumn3::LoadEvent(long value)
{
    OnLoad(Database(), value);
}

long VGridDbReferenceColumn3::GetMultiValue(const VGridData &data) const
{
    void *record = m_pGrid ? m_pGrid->RecordForExchange(data.GetRow()) : nullptr;
    return record ? GetValue(record) : 0;
}

QList<QPair<QVariant, QString>> VGridDbReferenceColumn3::GetChoices() const
{
    QList<QPair<QVariant, QString>> list;
    for (const ItemData_t &i : m_items)
        list.append({i.codice, QString(i.level * 2, QLatin1Char(' ')) + i.codice + QStringLiteral(" - ") + i.text});
    return list;
}

void VGridDbReferenceColumn3::DataExchange(VGridData &data)
{
    void *record = RecordOf(data);
    const long value = GetValue(record);
    switch (data.GetKind()) {
    case VGridData::kindEditGet:
    case VGridData::kindInPlaceGet:
    case VGridData::kindCopyGet:
    case VGridData::kindFindGet:
        data.value = value == 0 || value == -1 ? QString() : GetCodice(value);
        return;
    case VGridData::kindEditSet:
    case VGridData::kindInPlaceSet:
    case VGridData::kindPasteSet: {
        if (!data.IsChanged())
            return;
        // A picker hands the id itself (codes need not be unique); a typed
        // code is looked up.
        long id = 0;
        if (data.value.typeId() == QMetaType::LongLong) {
            id = long(data.value.toLongLong());
            if (id != 0 && !FindID(id))
                id = 0;
        } else if (const QString code = data.value.toString(); !code.isEmpty()) {
            id = FindId(code);
        }
        if (id == 0) {
            if (!IsNullable(record))
                VGridData::ThrowError(QStringLiteral("Non può essere nullo."));
            SetRecordValue(record, QVariant());
            SetText(record, 0);
        } else {
            SetRecordValue(record, qlonglong(id));
            SetText(record, id);
        }
        data.flags |= VGridData::flagStored | (id == 0 ? VGridData::flagEmpty : 0);
        if (data.GetKind() == VGridData::kindPasteSet && m_pGrid)
            m_pGrid->CellRedraw(data.GetRow(), data.GetCol());
        return;
    }
    case VGridData::kindCanEdit:
        data.result = m_pGrid && !IsReadOnly() ? 1 : 0;
        return;
    default:
        SetText(record, value);
        data.text = Shown(record).text;
        data.SetNull(value == 0);
        return;
    }
}

void VGridDbReferenceColumn3::OnSinkUpdate(VSinkServer *, const VSinkHint &hint)
{
    const bool item = hint.IsItemEvent() && (hint.Event == VSinkServer::ItemAdd || hint.Event == VSinkServer::ItemRemove
                                             || hint.Event == VSinkServer::ItemEdit);
    OnLoad(Database(), item ? 0 : long(hint.Code));
    if (m_pGrid)
        m_pGrid->RowReload(false);
}

VGridDbReferenceColumn3::~VGridDbReferenceColumn3()
{
    Detach();
}
