#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"
#include "VParserExpression.h"

// Evaluates the quantity expressions of an article row over the numeric
// parameters of one element or type: a name in double quotes stands for the
// parameter of that name, found without regard to case and without trimming;
// the first match in list order wins.
//
// Names are looked up each time the expression is evaluated, not when it is
// prepared, so a parser bound to another list with SetParams gives that
// list's values even for the expression it has already prepared.
class LUMOLINK_EXPORT CElemQtaParser : public VParserExpression {
public:
    CElemQtaParser() = default;

    // The list must outlive the evaluations; null unbinds.
    void SetParams(const QList<CQrzElemInfo::CQrzParamInfo> *params) { m_params = params; }

protected:
    // A quoted name not in the list, or with no list bound, raises error 3.
    void ResolveName(int index, const Name_t &name, VParserResult &result) override;

private:
    const QList<CQrzElemInfo::CQrzParamInfo> *m_params = nullptr;
};
