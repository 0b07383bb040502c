#include "CElemQtaParser.h"
#include "VParserException.h"

void CElemQtaParser::ResolveName(int index, const Name_t &name, VParserResult &result)
{
    // Bare names are not parameters: the base decides about them.
    if (!name.quoted || !m_params) {
        VParserExpression::ResolveName(index, name, result);
        return;
    }
    const CQrzElemInfo::CQrzParamInfo *param = CQrzElemInfo::FindParam(*m_params, name.name);
    if (!param)
        Throw(VParserException::UnknownName, name.position);
    result.SetNumber(param->value, VParserResult::Number);
}
