/*
 * Handles the cells of one expression column: it turns the typed text into a value and keeps the
 * row's quantity in step with its dimensions. For elements, DataExchange evaluates the expression
 * whenever the cell is displayed and passes edits to StoreEdit; DataExchangeTipo shows the text
 * itself and checks only its syntax. Both work on a copy of the record owned by the grid's caller
 * and give it back through the grid's StoreRecord or StoreEditedRow. A row with dimensions has its
 * quantity and formula derived by CalcQuantita, and its quantity cell is then locked.
 */
#include "CSelectedArtsQuantitaColumn.h"
#include "CSelectedArtsGrid.h"
#include "PagesTesti_p.h"

#include "CElemQtaParser.h"
#include "CQrzArtAssignedParamsMap.h"
#include "CalcolaQuantitaArticolo.h"

#include "VGridData.h"
#include "VNumberInfo.h"
#include "VParserConvert.h"
#include "VParserException.h"
#include "VParserString.h"

namespace {

// Decimal and thousands marks come from the article's own quantity format, so with a decimal comma
// "2,5" is read as two and a half.
VParserString parserString(const CQrzElemInfo::CQrzArtInfo &art, const QString &text)
{
    VNumberInfo info;
    VNumberGetInfo(art.qtaFormat, info);
    return VParserString(text, info.decimal, info.thousand);
}

// The parser's message as the grid shows a refused value.
[[noreturn]] void refuse(const VException &e)
{
    // Turns a parser error into the grid's own refusal, cut to 128 characters. The noreturn
    // promise rests on ThrowError throwing.
    VGridData::ThrowError(e.message().left(128));
}

} // namespace

CSelectedArtsQuantitaColumn::CSelectedArtsQuantitaColumn(CSelectedArtsGrid *grid, int id)
    : m_pGrid(grid)
    , m_nId(id)
{
}

bool CSelectedArtsQuantitaColumn::IsQuantita() const
{
    return m_nId == CSelectedArtsGrid::ColQuantita;
}

CQrzSharedText &CSelectedArtsQuantitaColumn::Expression(CQrzElemInfo::CQrzArtInfo &art) const
{
    switch (m_nId) {
    case CSelectedArtsGrid::ColPartiUguali: return art.partiUguali;
    case CSelectedArtsGrid::ColLunghezza: return art.lunghezza;
    case CSelectedArtsGrid::ColLarghezza: return art.larghezza;
    case CSelectedArtsGrid::ColAltezza: return art.altezza;
    // The quantity column ends here, as would an id that is none of the four dimensions.
    default: return art.formula;
    }
}

const CQrzSharedText &CSelectedArtsQuantitaColumn::Expression(const CQrzElemInfo::CQrzArtInfo &art) const
{
    // The cast lets both versions share one switch; it only picks a member, and the result is
    // const again for the caller.
    return Expression(const_cast<CQrzElemInfo::CQrzArtInfo &>(art));
}

bool CSelectedArtsQuantitaColumn::HasDimension(const CQrzElemInfo::CQrzArtInfo &art)
{
    return art.HasDimension();
}

QString CSelectedArtsQuantitaColumn::ForbiddenCharacters()
{
    // The list marks, the item mark (the section sign) and the fields'
    // separator of the assignment texts, and the file's line ends.
    return QStringLiteral("[!|\u00A7\r\n");
}

void CSelectedArtsQuantitaColumn::CheckDelimiters(const QString &text)
{
    for (const QChar c : ForbiddenCharacters()) {
        // The message names the four printable characters; the line ends are refused as well but
        // cannot be shown.
        if (text.contains(c))
            VGridData::ThrowError(PagesTesti::Testo(PagesTesti::DelimitatoriVietati).arg(QStringLiteral("[ ! | \u00A7")));
    }
}

void CSelectedArtsQuantitaColumn::CalcQuantita(CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser)
{
    // Both results are assigned after the call has returned, so when the parser throws, these
    // assignments are not reached.
    double quantita = 0;
    const QString formula = FormulaDelleDimensioni(art, parser, quantita);
    art.quantita = quantita;
    art.formula = formula;
}

double CSelectedArtsQuantitaColumn::Evaluate(const QString &text, const CQrzElemInfo &record,
                                             const CQrzElemInfo::CQrzArtInfo &art) const
{
    CElemQtaParser parser;
    parser.SetSyntaxCheck(0);
    // The parser is given the address of the record's parameters, so the record must outlive the
    // evaluation.
    parser.SetParams(&record.params);
    VParserResult result;
    parser.Evaluate(parserString(art, text), result);
    // A result that is no number, such as a text, counts as 0.
    return result.IsNumber() ? result.GetValue() : 0;
}

void CSelectedArtsQuantitaColumn::DataExchange(VGridData &data, CQrzElemInfo &record, int index)
{
    CQrzElemInfo::CQrzArtInfo &art = record.artInfos[index];
    const QString &expression = Expression(art);
    const int kind = data.GetKind();
    if (kind == VGridData::kindCanEdit) {
        // The quantity of a row with dimensions is their product.
        data.result = IsQuantita() && HasDimension(art) ? 0 : 1;
        return;
    }
    if (data.IsSet()) {
        StoreEdit(data, record, index);
        return;
    }
    if (data.IsGet()) {
        // The editor gets the expression, not its value, written with the marks of the article's
        // format.
        data.value = VParserConvert(expression, art.qtaFormat);
        return;
    }
    if (kind == VGridData::kindTip) {
        data.text = VParserConvert(expression, art.qtaFormat);
        return;
    }
    // Display: the value, evaluated again.
    double value = 0;
    // An empty expression leaves the cell blank instead of showing 0, unless the quantity can be
    // derived from dimensions below.
    bool shown = !expression.isEmpty();
    try {
        if (expression.isEmpty() && IsQuantita() && HasDimension(art)) {
            CElemQtaParser parser;
            parser.SetSyntaxCheck(0);
            parser.SetParams(&record.params);
            const double before = art.quantita;
            const QString formulaBefore = art.formula;
            CalcQuantita(art, parser);
            value = art.quantita;
            shown = true;
            // The record goes back only if something changed. StoreRecord redraws this very cell,
            // so storing each time would make every display ask for the next.
            if (before != art.quantita || formulaBefore != art.formula)
                m_pGrid->StoreRecord(record, data.GetRow());
        } else if (!expression.isEmpty()) {
            value = Evaluate(expression, record, art);
            // Catches up with changed parameters: if 12 is stored and the expression now gives 15,
            // 15 is stored and the amount follows.
            if (IsQuantita() && art.quantita != value) {
                art.quantita = value;
                m_pGrid->StoreRecord(record, data.GetRow());
            }
        }
    } catch (const VException &) {
        // Errors are not raised while a cell is drawn: a dimension cell then shows 0, a quantity
        // cell with a formula the quantity last stored.
        value = 0;
    }
    // The colour marks the quantities that the can-edit answer above locks.
    if (IsQuantita() && HasDimension(art))
        data.colour = 0xFF606060u;
    if (shown)
        data.SetNumber(IsQuantita() ? art.quantita : value, art.qtaFormat);
}

void CSelectedArtsQuantitaColumn::StoreEdit(VGridData &data, CQrzElemInfo &record, int index)
{
    CQrzElemInfo::CQrzArtInfo &art = record.artInfos[index];
    const QString text = data.value.toString().trimmed();
    // Delimiters and evaluation come before the first change to the row, so a refused text leaves
    // the old expression in place. An empty text skips the parser and counts as 0.
    CheckDelimiters(text);
    double value = 0;
    try {
        value = text.isEmpty() ? 0 : Evaluate(text, record, art);
    } catch (const VException &e) {
        refuse(e);
    }
    Expression(art) = text;
    // A typed quantity sets the value directly, whereas a changed dimension makes CalcQuantita
    // derive quantity and formula anew.
    if (IsQuantita()) {
        art.quantita = value;
    } else {
        CElemQtaParser parser;
        parser.SetSyntaxCheck(0);
        parser.SetParams(&record.params);
        CalcQuantita(art, parser);
    }
    m_pGrid->StoreEditedRow(record, index, data.GetRow());
    data.flags |= VGridData::flagStored;
}

void CSelectedArtsQuantitaColumn::DataExchangeTipo(VGridData &data, CQrzElemInfo &record, int index)
{
    CQrzElemInfo::CQrzArtInfo &art = record.artInfos[index];
    // With dimensions written, a type's quantity cell is blank and locked, because its product is
    // not worked out here.
    const bool hidden = IsQuantita() && HasDimension(art);
    const int kind = data.GetKind();
    if (kind == VGridData::kindCanEdit) {
        data.result = hidden ? 0 : 1;
        return;
    }
    if (hidden) {
        data.text.clear();
        return;
    }
    const QString shown = VParserConvert(Expression(art), art.qtaFormat);
    if (data.IsGet()) {
        data.value = shown;
        return;
    }
    if (!data.IsSet()) {
        data.text = shown;
        return;
    }
    const QString text = data.value.toString().trimmed();
    CheckDelimiters(text);
    try {
        CElemQtaParser parser;
        // The parser runs in syntax-check mode and its result is not used; only an error matters,
        // and it refuses the edit.
        parser.SetSyntaxCheck(1);
        parser.SetParams(&record.params);
        VParserResult result;
        if (!text.isEmpty())
            parser.Evaluate(parserString(art, text), result);
    } catch (const VException &e) {
        refuse(e);
    }
    Expression(art) = text;
    // A newly written dimension outdates the formula. Emptying it makes an element's quantity cell
    // derive it again, as DataExchange does when the formula is empty and a dimension is present.
    if (!IsQuantita() && !text.isEmpty())
        art.formula.clear();
    m_pGrid->StoreEditedRow(record, index, data.GetRow());
    data.flags |= VGridData::flagStored;
}
