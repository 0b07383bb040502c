#pragma once
#include "dedezov_export.h"
#include "VParserExpression.h"

// The evaluator of calculated attributes: the arithmetic of the foundation
// parser plus two names, "importo" (the category's amount in the archive)
// and "valore" (the attribute's numeric value), which the caller sets
// before evaluating the attribute's formula.
class DEDEZOV_EXPORT VCategorieStandardAttributiParser : public VParserExpression {
public:
    VCategorieStandardAttributiParser() = default;
    VCategorieStandardAttributiParser(const VCategorieStandardAttributiParser &) = default;
    VCategorieStandardAttributiParser &operator=(const VCategorieStandardAttributiParser &) = default;
    ~VCategorieStandardAttributiParser() override;

    double m_dImporto = 0;
    double m_dValore = 0;

protected:
    // The two names are read at every evaluation, so one prepared formula
    // serves every category.
    void ResolveName(int index, const Name_t &name, VParserResult &result) override;
};
