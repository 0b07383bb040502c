/*
 * Turns the dimension texts or formula of an article row into a quantity, by way of an expression
 * parser. The two calculations visit the dimensions in the same order and multiply what evaluates,
 * falling back to the formula only when no dimension counted. They differ in how far an exception
 * reaches: the whole row in one, a single text in the other. The formula writer runs the first
 * calculation on a copy of the row and formats its result.
 */
#include "CalcolaQuantitaArticolo.h"
#include "VNumber.h"
#include "VNumberInfo.h"
#include "VParserConvert.h"
#include "VParserException.h"
#include "VParserExpression.h"
#include "VParserString.h"

namespace {

// The expressions are written with the separators of the row's quantity format.
VParserString parserString(const CQrzElemInfo::CQrzArtInfo &art, const QString &text)
{
    VNumberInfo info;
    VNumberGetInfo(art.qtaFormat, info);
    return VParserString(text, info.decimal, info.thousand);
}

// The pointer leads into art itself, so it is valid only as long as the row is. Any index outside
// 0 to 2 gives the height.
const CQrzSharedText *dimensions(const CQrzElemInfo::CQrzArtInfo &art, int i)
{
    switch (i) {
    case 0: return &art.partiUguali;
    case 1: return &art.lunghezza;
    case 2: return &art.larghezza;
    default: return &art.altezza;
    }
}

} // namespace

double CalcolaQuantitaArticolo(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser)
{
    double q = 1;
    // Kept apart from q, since a product of 1 or 0 can be a real result: a dimension that
    // evaluates to 0 still counts and keeps the formula out.
    bool counted = false;
    try {
        VParserResult result;
        for (int i = 0; i < 4; ++i) {
            const QString &text = *dimensions(art, i);
            if (text.isEmpty())
                continue;
            parser.Evaluate(parserString(art, text), result);
            if (result.IsNumber()) {
                q *= result.GetValue();
                counted = true;
            }
        }
        if (!counted) {
            q = 0;
            if (!art.formula.isEmpty()) {
                parser.Evaluate(parserString(art, art.formula), result);
                if (result.IsNumber())
                    q = result.GetValue();
            }
        }
    } catch (const VException &) {
        // Drops the partial product too: with 2 and 3 already multiplied to 6, an exception in the
        // third text gives 0.
        q = 0;
    }
    if (art.partiUguali.isEmpty() && art.lunghezza.isEmpty() && art.larghezza.isEmpty() && art.altezza.isEmpty()
        && art.formula.isEmpty())
        return 0;
    return q;
}

double CalcolaQuantitaMisure(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser)
{
    double q = 1;
    bool counted = false;
    VParserResult result;
    for (int i = 0; i < 4; ++i) {
        const QString &text = *dimensions(art, i);
        if (text.isEmpty())
            continue;
        try {
            parser.Evaluate(parserString(art, VParserConvert(text, art.qtaFormat)), result);
            if (result.IsEmpty())
                continue;
            // Checked before q and counted change, so an exception here leaves the product of the
            // earlier texts intact.
            VParserExpression::CheckNumber(result);
            q *= result.GetValue();
            counted = true;
        } catch (const VException &) {
            // this text gives nothing; the others still count
        }
    }
    if (counted)
        return q;
    q = 0;
    try {
        parser.Evaluate(parserString(art, VParserConvert(art.formula, art.qtaFormat)), result);
        if (!result.IsEmpty()) {
            VParserExpression::CheckNumber(result);
            q = result.GetValue();
        }
    } catch (const VException &) {
        q = 0;
    }
    return q;
}

double CalcolaQuantitaMisure(const CQrzElemInfo::CQrzArtInfo &art)
{
    VParserExpression parser;
    return CalcolaQuantitaMisure(art, parser);
}

QString FormulaDelleDimensioni(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser, double &quantita)
{
    CQrzElemInfo::CQrzArtInfo row = art;
    // Without this, a row whose dimensions give no number would return its old formula's value.
    row.formula.clear();
    quantita = CalcolaQuantitaArticolo(row, parser);
    VNumberInfo info;
    VNumberGetInfo(art.qtaFormat, info);
    QString text = VNumber(quantita, art.qtaFormat);
    // With "." for thousands and "," for decimals, "1.234,50" becomes "1234,50".
    if (!info.thousand.isEmpty())
        text.remove(info.thousand);
    return text.trimmed();
}
