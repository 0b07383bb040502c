/*
 * Works out a number from a formula for a grid row and shows it, storing nothing: the load and
 * save overrides are empty. Compute takes the row's number from the linked value column, runs
 * Evaluate and leaves a value or an error text in the row's part. DataExchange turns that part
 * into cell text, tooltip or read value without recalculating. Compute therefore has to run again
 * after the value or the amount changes, once the value column's record is filled.
 */
#include "VCategorieStandardViewAttributiCalcolateColumn.h"
#include "VCategorieStandardAttributiParser.h"
#include "VCategorieStandardViewAttributiValueColumn.h"

#include "VGridColumn.h"
#include "VGridData.h"

#include "VException.h"
#include "VNumber.h"
#include "VParserResult.h"

#include <new>

VCategorieStandardViewAttributiCalcolateColumn::VCategorieStandardViewAttributiCalcolateColumn(
    VCategorieStandardViewAttributiValueColumn *valueColumn, QString formula, QString format)
    : VGridDbColumn(VGridColumn::kindNumber), m_pValue(valueColumn), m_formula(std::move(formula)),
      m_format(std::move(format))
{
}

VCategorieStandardViewAttributiCalcolateColumn::~VCategorieStandardViewAttributiCalcolateColumn()
{
    // Called here because virtual calls still reach this class's overrides, such as
    // DestructRecord; from the base destructor they no longer would.
    Detach();
}

void VCategorieStandardViewAttributiCalcolateColumn::ConstructRecord(void *record)
{
    // The record is raw memory, so the part with its QString must be constructed in place before
    // use and destroyed explicitly in DestructRecord.
    new (Part(record)) Part_t;
    State(record) = stateEmpty;
}

void VCategorieStandardViewAttributiCalcolateColumn::DestructRecord(void *record)
{
    GetPart(record).~Part_t();
}

void VCategorieStandardViewAttributiCalcolateColumn::Compute(void *record, double importo) const
{
    Part_t &part = GetPart(record);
    part = Part_t();
    State(record) = stateEmpty;
    if (m_formula.trimmed().isEmpty())
        return;
    // Never a stale or zero value: a failure is what the cell shows.
    Evaluate(m_formula, m_pValue ? m_pValue->GetNumericValue(record) : 0, importo, part.value, part.error);
    // Cleared after a failure too, so that DataExchange gets past its empty check and shows the
    // error.
    State(record) = 0;
}

bool VCategorieStandardViewAttributiCalcolateColumn::Evaluate(const QString &formula, double valore, double importo,
                                                              double &value, QString &error)
{
    VCategorieStandardAttributiParser parser;
    parser.m_dImporto = importo;
    parser.m_dValore = valore;
    try {
        VParserResult result;
        parser.Evaluate(VParserString(formula), result);
        // Inside the try, so a VException raised for the result becomes the error text, and value
        // is left as it was.
        VParserExpression::CheckNumber(result);
        value = result.GetValue();
        return true;
    } catch (const VException &e) {
        error = e.message();
        return false;
    }
}

void VCategorieStandardViewAttributiCalcolateColumn::DataExchange(VGridData &data)
{
    if (data.GetKind() == VGridData::kindCanEdit || data.IsSet()) {
        data.result = 0;
        return;
    }
    void *record = RecordOf(data);
    const Part_t &part = GetPart(record);
    const bool empty = State(record) & stateEmpty;
    if (data.GetKind() == VGridData::kindTip) {
        data.text = part.error.isEmpty() ? QString() : m_formula + QStringLiteral(": ") + part.error;
        data.result = part.error.isEmpty() ? 0 : 1;
        return;
    }
    if (data.IsGet()) {
        // A failed formula reads as an empty string, so its error is not taken for a value.
        data.value = empty || !part.error.isEmpty() ? QString() : VNumber(part.value, m_format);
        return;
    }
    data.SetNull(empty);
    if (empty)
        data.text.clear();
    else if (!part.error.isEmpty()) {
        data.text = QStringLiteral("#") + part.error;
        data.colour = 0xFFC00000;
    } else
        data.SetNumber(part.value, m_format);
}
