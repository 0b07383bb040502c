/*
 * Answers two unquoted names, in any letter case, from the fields the caller has set and passes
 * the rest to the base parser; a quoted "importo" goes there too.
 */
#include "VCategorieStandardAttributiParser.h"

VCategorieStandardAttributiParser::~VCategorieStandardAttributiParser() = default;

void VCategorieStandardAttributiParser::ResolveName(int index, const Name_t &name, VParserResult &result)
{
    if (!name.quoted) {
        if (name.name.compare(QLatin1String("importo"), Qt::CaseInsensitive) == 0) {
            result.SetNumber(m_dImporto);
            return;
        }
        if (name.name.compare(QLatin1String("valore"), Qt::CaseInsensitive) == 0) {
            result.SetNumber(m_dValore);
            return;
        }
    }
    VParserExpression::ResolveName(index, name, result);
}
