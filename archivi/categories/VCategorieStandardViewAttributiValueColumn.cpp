/*
 * Holds one attribute's value for a grid row and moves it between the value table, the cell and
 * the formulas. LoadValue fills a record through ReadPart, DataExchange shows it or takes an edit
 * through TakeEdit, and SaveValue writes a changed one through WritePart. The part has separate
 * fields for text, integer, decimal and date, and the attribute's type decides which one counts. A
 * list value is the id of a choice kept in the integer, with its display text beside it, so the
 * two must be set together.
 */
#include "VCategorieStandardViewAttributiValueColumn.h"
#include "VCategorieStandardAttributiValueTable.h"

#include "VGridColumn.h"
#include "VGridData.h"

#include "VDate.h"
#include "VNumber.h"

#include <new>

using Tipo = VCategorieStandardAttributiTable::TipoDato;

// KindOf has to be static: it runs to initialise the base, before m_nTipoDato and the other
// members exist.
VCategorieStandardViewAttributiValueColumn::VCategorieStandardViewAttributiValueColumn(
    long idAttributo, unsigned char tipoDato, VCategorieStandardAttributiTable::DataExtra extra)
    : VGridDbColumn(KindOf(tipoDato)), m_lIdAttributo(idAttributo), m_extra(std::move(extra)), m_nTipoDato(tipoDato)
{
}

VCategorieStandardViewAttributiValueColumn::~VCategorieStandardViewAttributiValueColumn()
{
    Detach();
}

int VCategorieStandardViewAttributiValueColumn::KindOf(unsigned char tipoDato)
{
    switch (tipoDato) {
    case Tipo::Intero:
    case Tipo::Decimale:
        return VGridColumn::kindNumber;
    case Tipo::Data:
        return VGridColumn::kindDate;
    case Tipo::Lista:
        return VGridColumn::kindReference;
    default:
        return VGridColumn::kindText;
    }
}

void VCategorieStandardViewAttributiValueColumn::ConstructRecord(void *record)
{
    // Constructs the strings and the date inside the raw record memory; DestructRecord must end
    // their lifetime by hand.
    new (Part(record)) Part_t;
    State(record) = stateEmpty;
}

void VCategorieStandardViewAttributiValueColumn::DestructRecord(void *record)
{
    GetPart(record).~Part_t();
}

void VCategorieStandardViewAttributiValueColumn::NewRecord(void *record)
{
    Part_t &part = GetPart(record);
    part = Part_t();
    if (m_nTipoDato == Tipo::Lista)
        part.display = GetListDisplay(0);
    // A new row starts null and without stateChanged, so SaveValue adds no value row until
    // something marks the record changed.
    State(record) = stateEmpty;
}

void VCategorieStandardViewAttributiValueColumn::LoadValue(void *record, VCategorieStandardAttributiValueTable &values) const
{
    Part_t &part = GetPart(record);
    const bool found = ReadPart(part, m_lIdAttributo, values);
    // The table holds just the id, so the display text is rebuilt from the choices on each load.
    // An id that is no longer among them gives an empty text.
    if (m_nTipoDato == Tipo::Lista)
        part.display = GetListDisplay(part.integer);
    // Overwrites the whole state, which also drops a pending stateChanged: an edit not yet saved
    // is lost when the row is loaded again.
    State(record) = found ? 0 : stateEmpty;
}

void VCategorieStandardViewAttributiValueColumn::SaveValue(void *record, VCategorieStandardAttributiValueTable &values) const
{
    // Attribute id 0 stands for no attribute. Skipping unchanged records keeps a mere load and
    // save from adding value rows.
    if (!m_lIdAttributo || !IsChanged(record))
        return;
    WritePart(GetPart(record), m_lIdAttributo, values);
    // Clears this one bit and keeps stateEmpty. It comes after the write, so if WritePart throws,
    // the record still counts as changed. The cast brings the inverted int back to the width of
    // the state byte.
    State(record) &= static_cast<unsigned char>(~stateChanged);
}

bool VCategorieStandardViewAttributiValueColumn::ReadPart(Part_t &part, long idAttributo,
                                                          VCategorieStandardAttributiValueTable &values)
{
    // Reset first, so the early return below cannot leave the values of the category read before.
    part = Part_t();
    if (!idAttributo || !values.IsOpen() || !values.MoveToAttributo(idAttributo))
        return false;
    part.date = values.m_ValoreDate.GetValue();
    part.decimal = values.m_ValoreDouble.GetValue();
    part.integer = values.m_ValoreIntero.GetValue();
    part.text = values.m_ValoreTesto.GetValue();
    return true;
}

void VCategorieStandardViewAttributiValueColumn::WritePart(const Part_t &part, long idAttributo,
                                                           VCategorieStandardAttributiValueTable &values)
{
    // MoveToAttributo both looks for the row and positions the table on it, so Edit applies to the
    // attribute's own row. The id is set just for an added row, as a found one already carries it.
    if (values.MoveToAttributo(idAttributo)) {
        values.Edit();
    } else {
        values.AddNew();
        values.m_IdCategorieStandardAttributo = idAttributo;
    }
    // An invalid date is stored as NULL. The other fields are written whatever the attribute's
    // type, so their defaults, 0 or an empty text, go into the row too.
    if (part.date.isValid())
        values.m_ValoreDate = part.date;
    else
        values.m_ValoreDate.SetNull();
    values.m_ValoreDouble = part.decimal;
    values.m_ValoreIntero = part.integer;
    values.m_ValoreTesto = part.text;
    values.Update();
}

double VCategorieStandardViewAttributiValueColumn::GetNumericValue(void *record) const
{
    return NumericValue(m_nTipoDato, m_extra, GetPart(record));
}

double VCategorieStandardViewAttributiValueColumn::NumericValue(unsigned char tipoDato, const DataExtra &extra,
                                                                const Part_t &part)
{
    switch (tipoDato) {
    case Tipo::Intero:
        return double(part.integer);
    case Tipo::Decimale:
        return part.decimal;
    case Tipo::Lista:
        // The id is looked up, not used as the number: with a choice of id 7, code "A", text
        // "Alta" and value 1.5, an integer of 7 gives 1.5. An id without a choice gives 0.
        for (const auto &item : extra.items)
            if (item.id == part.integer)
                return item.value;
        return 0;
    default:
        return 0;
    }
}

QString VCategorieStandardViewAttributiValueColumn::GetListDisplay(long id) const
{
    return ListDisplay(m_extra, id);
}

QString VCategorieStandardViewAttributiValueColumn::GetListCode(long id) const
{
    return ListCode(m_extra, id);
}

QString VCategorieStandardViewAttributiValueColumn::ListDisplay(const DataExtra &extra, long id)
{
    for (const auto &item : extra.items)
        if (item.id == id)
            return item.code + QStringLiteral(" - ") + item.text;
    return {};
}

QString VCategorieStandardViewAttributiValueColumn::ListCode(const DataExtra &extra, long id)
{
    for (const auto &item : extra.items)
        if (item.id == id)
            return item.code;
    return {};
}

QList<QPair<QVariant, QString>> VCategorieStandardViewAttributiValueColumn::GetChoices() const
{
    return ListChoices(m_extra);
}

QList<QPair<QVariant, QString>> VCategorieStandardViewAttributiValueColumn::ListChoices(const DataExtra &extra)
{
    QList<QPair<QVariant, QString>> choices;
    // The code is the value behind each choice because TakeEdit finds the entry by code: "A" is
    // handed over while "A - Alta" is shown.
    for (const auto &item : extra.items)
        choices.append({item.code, item.code + QStringLiteral(" - ") + item.text});
    return choices;
}

QString VCategorieStandardViewAttributiValueColumn::DisplayText(unsigned char tipoDato, const DataExtra &extra,
                                                                const Part_t &part)
{
    switch (tipoDato) {
    case Tipo::Testo:
        return part.text;
    case Tipo::Intero:
        return QString::number(part.integer);
    case Tipo::Decimale:
        // The attribute's own format is used here and again in TakeEdit, so a shown number is read
        // back by the same format.
        return VNumber(part.decimal, extra.format);
    case Tipo::Data:
        return part.date.isValid() ? VDate(part.date, extra.format) : QString();
    case Tipo::Lista:
        return part.display;
    default:
        return {};
    }
}

bool VCategorieStandardViewAttributiValueColumn::TakeEdit(unsigned char tipoDato, const DataExtra &extra, Part_t &part,
                                                          const QVariant &edit)
{
    // The trimmed copy serves numbers, dates and list codes; a text attribute takes the edit with
    // its spaces.
    const QString text = edit.toString().trimmed();
    switch (tipoDato) {
    case Tipo::Testo:
        part.text = edit.toString();
        return !part.text.isEmpty();
    case Tipo::Intero: {
        if (text.isEmpty())
            return false;
        long value = 0;
        // The number is parsed into a local and copied after the check, so a refused entry throws
        // with the part still holding its former value. The decimal and date cases work the same
        // way.
        if (!VNumberLong(text, value))
            VGridData::ThrowError(VNumberMessage());
        part.integer = value;
        return true;
    }
    case Tipo::Decimale: {
        if (text.isEmpty())
            return false;
        double value = 0;
        if (!VNumber(text, extra.format, value))
            VGridData::ThrowError(VNumberMessage(extra.format));
        part.decimal = value;
        return true;
    }
    case Tipo::Data: {
        if (text.isEmpty()) {
            // An invalid date marks a cleared one, which WritePart turns into NULL.
            part.date = QDateTime();
            return false;
        }
        QDateTime value;
        if (!VDate(text, extra.format, value))
            VGridData::ThrowError(VDateMessage(extra.format));
        part.date = value;
        return true;
    }
    case Tipo::Lista:
        // The first choice whose code is the text, without regard to case;
        // none gives 0 and an empty cell.
        part.integer = 0;
        part.display.clear();
        for (const auto &item : extra.items)
            if (item.code.compare(text, Qt::CaseInsensitive) == 0) {
                // Typing "a" for a choice with id 7, code "A" and text "Alta" stores 7 and shows
                // "A - Alta".
                part.integer = item.id;
                part.display = item.code + QStringLiteral(" - ") + item.text;
                break;
            }
        return !part.display.isEmpty();
    default:
        return false;
    }
}

void VCategorieStandardViewAttributiValueColumn::DataExchange(VGridData &data)
{
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = 1;
        return;
    }
    void *record = RecordOf(data);
    Part_t &part = GetPart(record);
    const bool empty = State(record) & stateEmpty;
    if (data.IsSet()) {
        if (!data.IsChanged())
            return;
        // TakeEdit can throw, in which case MarkStored is not reached and the record's state stays
        // as it was.
        const bool filled = TakeEdit(m_nTipoDato, m_extra, part, data.value);
        // An emptied text still counts as a value. For the other types a blank entry, or a code
        // that matches no choice, passes true here.
        MarkStored(record, data, !filled && m_nTipoDato != Tipo::Testo);
        return;
    }
    if (data.IsGet()) {
        // The editor gets the bare code of a list entry, as TakeEdit would not match the longer
        // "code - text" shown in the cell.
        if (empty)
            data.value = QString();
        else if (m_nTipoDato == Tipo::Lista)
            data.value = GetListCode(part.integer);
        else
            data.value = DisplayText(m_nTipoDato, m_extra, part);
        return;
    }
    data.SetNull(empty);
    data.text = empty ? QString() : DisplayText(m_nTipoDato, m_extra, part);
}
