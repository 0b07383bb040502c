/*
 * Holds the phase tree of a safety plan, with the names and numbering of the phase types and the
 * copying of single phases. A type code and its display position are different numbers: two tables
 * convert between them, and the names follow the display position. While rows load, each item
 * takes the values the trees show, and its internal code is indexed for later searches. Copying
 * relies on maps from old to new ids that the caller shares across calls.
 */
#include "VSicurezzaFasiTable.h"
#include "VSicurezzaCopy.h"

#include "VdbTableMaps.h"

#include <iterator>

namespace {

// Names of the phase types in display order.
const char *const kNames[] = {
    "Gruppo di fasi", "Fase lavorativa", "Sottofase", "Attività", "Lavorazione", "Rischio",
    "Misura preventiva", "Dispositivo di protezione", "Attrezzatura", "Macchina", "Opera provvisionale",
    "Impianto di cantiere", "Segnaletica", "Sostanza pericolosa", "Procedura", "Apprestamento", "Nota",
    "Formazione", "Sorveglianza sanitaria", "Emergenza", "Coordinamento", "Interferenza",
    "Costo della sicurezza", "Verifica", "Documento", "Fase con sottofasi"};
constexpr int kCount = int(std::size(kNames));

} // namespace

// Must stay the inverse of the table below and in step with kNames. For example, position 16 gives
// type 7, the name there is "Nota", and the table below gives 16 for type 7.
const int VSicurezzaFasiTable::s_nFasiTypeFromOrder[] = {17, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12,
                                                         13, 14, 16, 7, 18, 19, 20, 21, 22, 23, 24, 28, 15};

// Codes that are no type keep order 0.
const unsigned char VSicurezzaFasiTable::s_nFasiOrderFromType[256] = {
    1, 2, 3, 4, 5, 6, 7, 16, 8, 9, 10, 11, 12, 13, 14, 25, 15, 0, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0, 24};

// Has to follow the definition, since the header declares the array without a size. It catches a
// name added without a type code, but does not check the reverse table.
static_assert(std::size(VSicurezzaFasiTable::s_nFasiTypeFromOrder) == kCount);

VSicurezzaFasiTable::VSicurezzaFasiTable(VdbDatabase *database)
    : VModuleCodedTree<VFasiTableItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Type, "Type");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_ViewText, "ViewText");
    AddColumn(m_Text, "Text");
    AddColumn(m_Periodicita, "Periodicita");
    AddColumn(m_Marker, "Marker");
    AddColumn(m_IdTipoRischio, "IdTipoRischio");
    AddColumn(m_CodeInternal, "CodeInternal");
    AddColumn(m_CodeOrigin, "CodeOrigin");
    SetOpenTable(QStringLiteral("SicurezzaFasi"));
}

void VSicurezzaFasiTable::OnItemGetData(Item_t *item)
{
    item->type = m_Type.GetValue();
    item->marker = m_Marker.GetValue();
    item->viewText = m_ViewText.GetValue();
    // Fills the index that FindCodiceInterno searches.
    IndexCode(m_CodeInternal.GetValue(), m_Id.GetValue());
}

VSicurezzaFasiTable::Item_t *VSicurezzaFasiTable::FindCodiceInterno(const QUuid &code) const
{
    return Get(FindIdByCode(code));
}

QString VSicurezzaFasiTable::GetName(int type)
{
    if (type < 0 || type > 255)
        return {};
    const int order = s_nFasiOrderFromType[type];
    // The way back tells a real order 0 from a code that is no type. Type 17 gives order 0, which
    // gives 17 again, so it has a name; type 25 also gives order 0, but 17 is not 25, so the name
    // is empty.
    return s_nFasiTypeFromOrder[order] == type ? QString::fromUtf8(kNames[order]) : QString();
}

int VSicurezzaFasiTable::GetTypeCount()
{
    // Counts display positions, 26 of them, and is no upper bound for type codes, which have gaps
    // and reach 28.
    return kCount;
}

long VSicurezzaFasiTable::CopyFase(VSicurezzaFasiTable *source, Item_t *item, VSicurezzaCopy *copy)
{
    // Returns 0 with nothing written; the row the caller began is still pending.
    if (!source || !item)
        return 0;
    // The source must stand on the phase before its columns are read, and its rich text has to be
    // loaded before m_Text is copied.
    source->MoveItem(item);
    source->GetText();
    m_Type = source->m_Type;
    m_Codice = source->m_Codice;
    m_ViewText = source->m_ViewText;
    m_Text = source->m_Text;
    m_Periodicita = source->m_Periodicita;
    m_Marker = source->m_Marker;
    long rischio = 0;
    // The map keeps the name "TipiRischi" although the table is SicurezzaRischiTipi; a map filled
    // under the table's name would not be found, and the copy would lose its risk type.
    if (source->m_IdTipoRischio.GetValue() && copy && copy->m_pMaps
        && copy->m_pMaps->Get(QStringLiteral("TipiRischi"), source->m_IdTipoRischio.GetValue(), rischio))
        m_IdTipoRischio.SetValue(rischio);
    else
        m_IdTipoRischio.SetNull();
    m_CodeInternal.SetNewValue();
    // The origin survives repeated copying: a copy of phase A gets A's internal code as origin,
    // and a copy of that copy still points to A.
    if (!source->m_CodeOrigin.IsNull())
        m_CodeOrigin = source->m_CodeOrigin;
    else
        m_CodeOrigin = source->m_CodeInternal;
    const long id = Update();
    // Recorded only after Update, which supplies the new id.
    if (copy && copy->m_pMaps)
        copy->m_pMaps->Set(QStringLiteral("SicurezzaFasi"), item->GetId(), id);
    return id;
}
