#include "VCategorieStandardViewAttributiValueColumn.h"
#include "VCategorieStandardAttributiValueTable.h"

#include "VGridColumn.h"
#include "VGridData.h"

#include "VDate.h"
#include "VNumber.h"

#include <new>

using Tipo = VCategorieStandardAttributiTable::TipoDato;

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
    State(record) = stateEmpty;
}

void VCategorieStandardViewAttributiValueColumn::LoadValue(void *record, VCategorieStandardAttributiValueTable &values) const
{
    Part_t &part = GetPart(record);
    if (!m_lIdAttributo || !values.MoveToAttributo(m_lIdAttributo)) {
        part = Part_t();
        if (m_nTipoDato == Tipo::Lista)
            part.display = GetListDisplay(0);
        State(record) = stateEmpty;
        return;
    }
    part.date = values.m_ValoreDate.GetValue();
    part.decimal = values.m_ValoreDouble.GetValue();
    part.integer = values.m_ValoreIntero.GetValue();
    part.text = values.m_ValoreTesto.GetValue();
    part.display = m_nTipoDato == Tipo::Lista ? GetListDisplay(part.integer) : QString();
    State(record) = 0;
}

void VCategorieStandardViewAttributiValueColumn::SaveValue(void *record, VCategorieStandardAttributiValueTable &values) const
{
    if (!m_lIdAttributo || !IsChanged(record))
        return;
    if (values.MoveToAttributo(m_lIdAttributo)) {
        values.Edit();
    } else {
        values.AddNew();
        values.m_IdCategorieStandardAttributo = m_lIdAttributo;
    }
    const Part_t &part = GetPart(record);
    if (part.date.isValid())
        values.m_ValoreDate = part.date;
    else
        values.m_ValoreDate.SetNull();
    values.m_ValoreDouble = part.decimal;
    values.m_ValoreIntero = part.integer;
    values.m_ValoreTesto = part.text;
    values.Update();
    State(record) &= static_cast<unsigned char>(~stateChanged);
}

double VCategorieStandardViewAttributiValueColumn::GetNumericValue(void *record) const
{
    const Part_t &part = GetPart(record);
    switch (m_nTipoDato) {
    case Tipo::Intero:
        return double(part.integer);
    case Tipo::Decimale:
        return part.decimal;
    case Tipo::Lista:
        for (const auto &item : m_extra.items)
            if (item.id == part.integer)
                return item.value;
        return 0;
    default:
        return 0;
    }
}

QString VCategorieStandardViewAttributiValueColumn::GetListDisplay(long id) const
{
    for (const auto &item : m_extra.items)
        if (item.id == id)
            return item.code + QStringLiteral(" - ") + item.text;
    return {};
}

QString VCategorieStandardViewAttributiValueColumn::GetListCode(long id) const
{
    for (const auto &item : m_extra.items)
        if (item.id == id)
            return item.code;
    return {};
}

QList<QPair<QVariant, QString>> VCategorieStandardViewAttributiValueColumn::GetChoices() const
{
    QList<QPair<QVariant, QString>> choices;
    for (const auto &item : m_extra.items)
        choices.append({item.code, item.code + QStringLiteral(" - ") + item.text});
    return choices;
}

QString VCategorieStandardViewAttributiValueColumn::DisplayText(const Part_t &part) const
{
    switch (m_nTipoDato) {
    case Tipo::Testo:
        return part.text;
    case Tipo::Intero:
        return QString::number(part.integer);
    case Tipo::Decimale:
        return VNumber(part.decimal, m_extra.format);
    case Tipo::Data:
        return part.date.isValid() ? VDate(part.date, m_extra.format) : QString();
    case Tipo::Lista:
        return part.display;
    default:
        return {};
    }
}

bool VCategorieStandardViewAttributiValueColumn::TakeEdit(Part_t &part, const QVariant &edit) const
{
    const QString text = edit.toString().trimmed();
    switch (m_nTipoDato) {
    case Tipo::Testo:
        part.text = edit.toString();
        return !part.text.isEmpty();
    case Tipo::Intero: {
        if (text.isEmpty())
            return false;
        long value = 0;
        if (!VNumberLong(text, value))
            VGridData::ThrowError(VNumberMessage());
        part.integer = value;
        return true;
    }
    case Tipo::Decimale: {
        if (text.isEmpty())
            return false;
        double value = 0;
        if (!VNumber(text, m_extra.format, value))
            VGridData::ThrowError(VNumberMessage(m_extra.format));
        part.decimal = value;
        return true;
    }
    case Tipo::Data: {
        if (text.isEmpty()) {
            part.date = QDateTime();
            return false;
        }
        QDateTime value;
        if (!VDate(text, m_extra.format, value))
            VGridData::ThrowError(VDateMessage(m_extra.format));
        part.date = value;
        return true;
    }
    case Tipo::Lista:
        // The first choice whose code is the text, without regard to case;
        // none gives 0 and an empty cell.
        part.integer = 0;
        part.display.clear();
        for (const auto &item : m_extra.items)
            if (item.code.compare(text, Qt::CaseInsensitive) == 0) {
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
        const bool filled = TakeEdit(part, data.value);
        MarkStored(record, data, !filled && m_nTipoDato != Tipo::Testo);
        return;
    }
    if (data.IsGet()) {
        if (empty)
            data.value = QString();
        else if (m_nTipoDato == Tipo::Lista)
            data.value = GetListCode(part.integer);
        else
            data.value = DisplayText(part);
        return;
    }
    data.SetNull(empty);
    data.text = empty ? QString() : DisplayText(part);
}
