/*
 * Supplies the price-list variant of the search page: its columns, its criteria and its worker.
 * The setters store a criterion and announce the change, IsCriterionEmpty decides whether a search
 * may start, and CreateWorker hands the criteria to the worker.
 */
#include "CFindPageArts.h"
#include "CFindTesti.h"

#include "VNumberCreate.h"

using namespace CFindTesti;

CFindPageArts::CFindPageArts(QList<CFindBank> banks, QObject *parent)
    : CFindPage(CFindFamily::Arts, std::move(banks), parent)
{
}

QStringList CFindPageArts::GetHeadings() const
{
    return GetList({ColArchivio, ColNumero, ColCodice, ColDescrizione, ColPrezzo, ColTipologia, ColTrovati});
}

QList<int> CFindPageArts::GetWidths() const
{
    // One width per heading, in the same order; the 140 belongs to ColDescrizione, index 3, which
    // GetTextColumn names.
    return {160, 50, 50, 140, 50, 70, 50};
}

QString CFindPageArts::NumberFormat()
{
    return VNumberNumber(VNumberDefault);
}

bool CFindPageArts::IsCriterionEmpty() const
{
    // Only the field of the current mode counts: in modeCodice a typed text does not enable the
    // search while the code is empty.
    switch (m_criteria.mode) {
    case CFindThreadArts::modeNumero: return m_numberEmpty;
    case CFindThreadArts::modeCodice: return m_criteria.code.isEmpty();
    case CFindThreadArts::modeTesto: return m_criteria.text.isEmpty();
    default: return true;
    }
}

void CFindPageArts::SetMode(int mode)
{
    m_criteria.mode = mode;
    CriteriaChanged();
}

void CFindPageArts::SetNumber(double number, bool empty)
{
    m_criteria.number = number;
    // Kept apart from the value, so that a typed 0 still counts as a criterion.
    m_numberEmpty = empty;
    CriteriaChanged();
}

void CFindPageArts::SetCode(const QString &code)
{
    m_criteria.code = code;
    CriteriaChanged();
}

void CFindPageArts::SetText(const QString &text)
{
    m_criteria.text = text;
    CriteriaChanged();
}

CFindThread *CFindPageArts::CreateWorker()
{
    return new CFindThreadArts(GetBanks(), m_criteria);
}
