#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

class VParserExpression;

// Quantity of an article row from its texts, as a measurement row computes
// it: the product of the dimensions (equal parts, length, width, height) that
// give a number, or, when none does, the formula.

// With the caller's parser (normally a CElemQtaParser bound to the element's
// parameters), the texts as they are. Any error makes the quantity 0; so do
// five empty texts.
LUMOLINK_EXPORT double CalcolaQuantitaArticolo(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser);

// The formula a row with dimensions is given when its quantity is computed
// from them: the quantity of CalcolaQuantitaArticolo with the formula left
// out (into quantita), as a number in the row's notation without the
// thousands separator, which an expression never reads.
LUMOLINK_EXPORT QString FormulaDelleDimensioni(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser, double &quantita);

// The measurement variant used by the recalculation: each text is first put
// into the notation of the row's quantity format, and an error drops only
// the text in which it happens. Without a parser, a plain expression parser
// is used (no parameter names).
LUMOLINK_EXPORT double CalcolaQuantitaMisure(const CQrzElemInfo::CQrzArtInfo &art);
LUMOLINK_EXPORT double CalcolaQuantitaMisure(const CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser);
