/*
 * Keeps one column's value for the current row together with its null, changed and loaded flags.
 * Assign takes a stored value and leaves the column unchanged, while SetVariant, SetNull and
 * assignment from another column mark it changed. Store and Retrieve put a null byte before the
 * value and leave the rest to the typed column's StoreValue and RetrieveValue.
 */
#include "VdbColumn.h"
#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbRecordset.h"

#include "VArchive.h"

VdbColumn::VdbColumn(int type)
    : m_nType(type)
{
}

VdbColumn::~VdbColumn() = default;

VdbColumn &VdbColumn::operator=(const VdbColumn &other)
{
    if (this != &other) {
        m_value = other.m_value;
        // Null and loaded come from the source, but changed is set whatever the source had. Name,
        // table, index and default stay this column's own.
        m_nFlags = (other.m_nFlags & (flagNull | flagLoaded)) | flagChanged;
    }
    return *this;
}

void VdbColumn::SetNull()
{
    m_value = QVariant();
    m_nFlags = (m_nFlags | flagNull | flagChanged | flagLoaded);
}

bool VdbColumn::Load(int load)
{
    if (IsLoaded())
        return true;
    if (!load || !m_pRecordset)
        return false;
    m_pRecordset->LoadColumn(*this);
    return IsLoaded();
}

QVariant VdbColumn::GetVariant() const
{
    return IsNull() ? QVariant() : m_value;
}

void VdbColumn::SetVariant(const QVariant &value)
{
    if (value.isNull()) {
        SetNull();
        return;
    }
    m_value = vdb_p::storageValue(value);
    m_nFlags = (m_nFlags & ~flagNull) | flagChanged | flagLoaded;
}

void VdbColumn::Assign(const QVariant &stored, bool loaded)
{
    m_value = stored;
    // The flags are replaced, not merged, so an earlier changed mark is dropped.
    m_nFlags = (stored.isNull() ? flagNull : 0) | (loaded ? flagLoaded : 0);
}

void VdbColumn::Bind(VdbRecordset *recordset, int index, const QString &name, const QString &table)
{
    m_pRecordset = recordset;
    m_nIndex = index;
    m_name = name;
    m_table = table;
}

void VdbColumn::ApplyDefault()
{
    // A default counts as a change; without one the column becomes a loaded null that does not.
    if (m_default.isValid() && !m_default.isNull())
        SetVariant(m_default);
    else
        Assign(QVariant(), true);
}

void VdbColumn::Store(VArchive &ar)
{
    if (!IsLoaded() && !Load(1))
        VdbThrowException(QStringLiteral("Valore di %1 non caricato / Value of %1 not loaded").arg(m_name));
    if (IsNull()) {
        ar << quint8(1);
        return;
    }
    ar << quint8(0);
    StoreValue(ar);
}

void VdbColumn::Retrieve(VArchive &ar)
{
    quint8 null;
    ar >> null;
    // Only 0 and 1 are valid markers, so a stream read out of step can be caught here.
    if (null > 1)
        throw VArchiveException(VArchiveException::BadFormat, QStringLiteral("Valore di %1 non valido / Invalid value of %1").arg(m_name));
    if (null)
        SetNull();
    else
        RetrieveValue(ar);
}

void VdbColumn::StoreValue(VArchive &) const
{
    VdbThrowException(QStringLiteral("La colonna %1 non ha forma di flusso / Column %1 has no stream form").arg(m_name));
}

void VdbColumn::RetrieveValue(VArchive &)
{
    VdbThrowException(QStringLiteral("La colonna %1 non ha forma di flusso / Column %1 has no stream form").arg(m_name));
}
