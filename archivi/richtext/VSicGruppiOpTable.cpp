/*
 * Loads the organisation chart as a tree and reads or writes the current row's value as rich text
 * (type 0) or as a record with states (type 6). Filling an item checks whether the blob is null
 * but does not decode it, so a damaged blob first shows when a getter runs. The setters just
 * change the column; storing the row is left to the caller.
 */
#include "VSicGruppiOpTable.h"
#include "VSicTree_p.h"
#include "VSicValue_p.h"

#include "VException.h"

VSicGruppiOpTable::VSicGruppiOpTable(VdbDatabase *database) : VdbTreeRecordset<VGruppiOpTableItem>(database)
{
    SetOpenTable(QStringLiteral("SicurezzaGruppiOperativi"), 1);
    AddColumnId(m_Id, "Id");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnOrder(m_Order, "Order", "SicurezzaGruppiOperativi");
    AddColumn(m_TipoNodo, "TipoNodo");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_Valore, "Valore");
    AddColumn(m_TipoValore, "TipoValore");
    AddColumn(m_Prescriz, "Prescriz");
    AddColumn(m_Codice, "Codice");
}

VSicGruppiOpTable::~VSicGruppiOpTable()
{
    Close();
}

int VSicGruppiOpTable::Open(long idArchivio, VProgress *progress)
{
    VdbTreeRecordset<VGruppiOpTableItem>::Open(idArchivio, progress);
    // Needs the complete tree: an item starts with flags 0 when it is filled, which would lose a
    // mark given by an earlier child.
    VSicMarkContainers(*this);
    return 1;
}

void VSicGruppiOpTable::OnItemGetData(Item_t *item)
{
    item->m_strNome = m_Nome.GetValue();
    item->m_nTipoValore = m_TipoValore.GetValue();
    item->m_nTipoNodo = m_TipoNodo.GetValue();
    item->m_strCodice = m_Codice.GetValue();
    if (!m_Valore.IsLoaded())
        m_Valore.Load(1);
    item->m_nFlags = 0;
    switch (item->m_nTipoValore) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
        // A stored value counts even if it decodes to an empty text or to 0.
        if (!m_Valore.IsNull())
            item->m_nFlags |= VGruppiOpTableItem::HasValue;
        break;
    default:
        break;
    }
    // Runs after the type is set, since the type decides who is marked: a 255 node marks a parent
    // of type 4 or 6, a type 0 node below a 255 one marks its grandparent.
    VSicMarkParent(item);
}

bool VSicGruppiOpTable::GetValueRtf(VSicValueRtf &value)
{
    if (m_TipoValore.GetValue() != 0)
        return false;
    if (!m_Valore.IsLoaded())
        m_Valore.Load(1);
    try {
        VSicValue_p::ReadRtf(m_Valore.GetValue(), value);
    } catch (const VException &) {
        value.Empty(); // an unreadable value reads as empty
    }
    return true;
}

bool VSicGruppiOpTable::SetValueRtf(const VSicValueRtf &value)
{
    if (m_TipoValore.GetValue() != 0)
        return false;
    const QByteArray bytes = VSicValue_p::WriteRtf(value);
    if (bytes.isEmpty())
        m_Valore.SetNull();
    else
        m_Valore.SetValue(bytes);
    return true;
}

bool VSicGruppiOpTable::GetValueRecord(VSicValueRecord &value)
{
    value.Empty();
    if (m_TipoValore.GetValue() != 6)
        return false;
    if (!m_Valore.IsLoaded())
        m_Valore.Load(1);
    // A null or empty column has no version to read, so it is answered before decoding.
    if (m_Valore.IsNull() || m_Valore.GetValue().isEmpty())
        return false;
    try {
        VSicValue_p::ReadRecord(m_Valore.GetValue(), value);
    } catch (const VException &e) {
        value.Empty();
        e.ReportError();
    }
    return true;
}

bool VSicGruppiOpTable::SetValueRecord(const VSicValueRecord &value)
{
    if (m_TipoValore.GetValue() != 6)
        return false;
    m_Valore.SetValue(VSicValue_p::WriteRecord(value));
    return true;
}
