#pragma once
#include "misure_export.h"
#include "VParserExpression.h"

// The parser of the quantity texts of measurement rows (equal parts, the
// three dimensions and the formula). A row's texts cannot name parameters:
// a name, quoted or bare, is an error.
class MISURE_EXPORT VMisureQuantitaParser : public VParserExpression {
public:
    VMisureQuantitaParser() = default;
    ~VMisureQuantitaParser() override;
};
