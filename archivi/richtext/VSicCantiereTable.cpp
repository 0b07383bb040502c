/*
 * Loads the site data as a tree and gives typed access to the value blob of the current row. While
 * rows are read, OnItemGetData turns each into an item and decodes its blob just to learn whether
 * it holds something; Open then walks the finished tree to mark containers. The getters and
 * setters refuse a row whose value type has another layout and leave the decoding to VSicValue_p.
 */
#include "VSicCantiereTable.h"
#include "VSicTree_p.h"
#include "VSicValue_p.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VException.h"

namespace {

// Types 6 and 16 share the record layout, so both may go through GetValueRecord and
// SetValueRecord.
bool cantIsRecordType(int type)
{
    return type == 6 || type == 16;
}

// Whether a value of the plain types holds something.
bool cantPlainHasValue(int type, const QByteArray &column)
{
    VByteBuffer buffer(column);
    buffer.Decompress();
    QByteArray bytes = buffer.Bytes();
    VArchive ar(&bytes, VArchive::load);
    switch (type) {
    case 1:
        return !ar.ReadString().isEmpty();
    case 2: {
        double v = 0;
        ar >> v;
        return v != 0;
    }
    case 3:
        {
            const QDateTime t = ar.ReadTime();
            // A time of exactly 0 seconds since the epoch, 1 January 1970 UTC, counts as empty,
            // just as the number 0 does.
            return t.isValid() && t.toSecsSinceEpoch() != 0;
        }
    case 5: {
        qint32 v = 0;
        ar >> v;
        return v != 0;
    }
    default:
        return false;
    }
}

} // namespace

VSicCantiereTable::VSicCantiereTable(VdbDatabase *database) : VdbTreeRecordset<VCantieriTableItem>(database)
{
    SetOpenTable(QStringLiteral("SicurezzaCantieri"), 1);
    AddColumnId(m_Id, "Id");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnOrder(m_Order, "Order", "SicurezzaCantieri");
    AddColumn(m_NomeLungo, "NomeLungo");
    AddColumn(m_Value, "Value");
    AddColumn(m_ViewValue, "ViewValue");
    AddColumn(m_Type, "Type");
    AddColumn(m_ValueType, "ValueType");
    AddColumn(m_Codice, "Codice");
}

VSicCantiereTable::~VSicCantiereTable()
{
    Close();
}

int VSicCantiereTable::Open(long idArchivio, VProgress *progress)
{
    VdbTreeRecordset<VCantieriTableItem>::Open(idArchivio, progress);
    // Filling an item resets its flags, which drops a mark set by a child filled earlier; this
    // pass over the whole tree sets it again.
    VSicMarkContainers(*this);
    return 1;
}

long VSicCantiereTable::Update()
{
    const bool adding = IsAdding();
    // The name is taken before the base class ends the edit, and goes to the item once the id is
    // known.
    const QString name = m_NomeLungo.GetValue();
    const long id = VdbTreeRecordset<VCantieriTableItem>::Update();
    if (adding)
        if (Item_t *item = Get(id))
            item->m_strNome = name;
    return id;
}

void VSicCantiereTable::OnItemGetData(Item_t *item)
{
    item->m_strNome = m_NomeLungo.GetValue();
    item->m_nTipoValore = m_ValueType.GetValue();
    item->m_nTipoNodo = static_cast<unsigned char>(m_Type.GetValue() & 0xFF);
    item->m_strCodice = m_Codice.GetValue();
    item->m_nFlags = 0;
    // A value that cannot be decoded is reported and leaves the node without HasValue, so one bad
    // blob does not stop the loading of the tree.
    try {
        if (!m_Value.IsLoaded())
            m_Value.Load(1);
        const int type = item->m_nTipoValore;
        bool has = false;
        if (!m_Value.IsNull()) {
            if (type == 0) {
                VSicValueRtf v;
                VSicValue_p::ReadRtf(m_Value.GetValue(), v);
                has = VSicValue_p::HasText(v.document);
            } else if (type == 6) {
                VSicValueRecord v;
                VSicValue_p::ReadRecord(m_Value.GetValue(), v);
                has = VSicValue_p::HasText(v.document);
            } else {
                // Type 16 also ends here and gets false from the default case, so it never has
                // HasValue.
                has = cantPlainHasValue(type, m_Value.GetValue());
            }
        }
        if (has)
            item->m_nFlags |= VCantieriTableItem::HasValue;
    } catch (const VException &e) {
        e.ReportError();
    }
    // Stands outside the try block, so the containers above are marked even when this node's value
    // failed to decode.
    VSicMarkParent(item);
}

bool VSicCantiereTable::GetValueRtf(VSicValueRtf &value)
{
    if (m_ValueType.GetValue() != 0)
        return false;
    if (!m_Value.IsLoaded())
        m_Value.Load(1);
    try {
        VSicValue_p::ReadRtf(m_Value.GetValue(), value);
    } catch (const VException &e) {
        // Drops what was read before the failure; the answer is still true, because the type did
        // match.
        value.Empty();
        e.ReportError();
    }
    return true;
}

bool VSicCantiereTable::SetValueRtf(const VSicValueRtf &value)
{
    if (m_ValueType.GetValue() != 0)
        return false;
    const QByteArray bytes = VSicValue_p::WriteRtf(value);
    if (bytes.isEmpty()) {
        m_Value.SetNull();
        m_ViewValue.SetNull();
    } else {
        m_Value.SetValue(bytes);
        m_ViewValue.SetValue(m_ViewValue.GetValue());
    }
    return true;
}

bool VSicCantiereTable::GetValueRecord(VSicValueRecord &value)
{
    value.Empty();
    if (!cantIsRecordType(m_ValueType.GetValue()))
        return false;
    if (!m_Value.IsLoaded())
        m_Value.Load(1);
    // False here means that there is no record to show, while an unreadable one gives true with an
    // empty value.
    if (m_Value.IsNull() || m_Value.GetValue().isEmpty())
        return false;
    try {
        VSicValue_p::ReadRecord(m_Value.GetValue(), value);
    } catch (const VException &e) {
        value.Empty();
        e.ReportError();
    }
    return true;
}

bool VSicCantiereTable::SetValueRecord(const VSicValueRecord &value)
{
    if (!cantIsRecordType(m_ValueType.GetValue()))
        return false;
    m_Value.SetValue(VSicValue_p::WriteRecord(value));
    return true;
}
