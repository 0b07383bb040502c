/*
 * Supplies the safety variant of the search page, whose criteria are a text, a place to look, a
 * type index and a once-only flag. Each setter ends in CriteriaChanged, which lets the view
 * refresh its button.
 */
#include "CFindPageSics.h"
#include "CFindTesti.h"

#include "VSicurezzaFasiTable.h"

using namespace CFindTesti;

CFindPageSics::CFindPageSics(QList<CFindBank> banks, QObject *parent)
    : CFindPage(CFindFamily::Sics, std::move(banks), parent)
{
    m_criteria.where = CFindThreadSics::whereNome; // the where choice starts at its first entry
}

QStringList CFindPageSics::GetHeadings() const
{
    return GetList({ColNome, ColArchivio, ColTrovati, ColPesoTesto});
}

QList<int> CFindPageSics::GetWidths() const
{
    return {280, 160, 50, 70};
}

QStringList CFindPageSics::TypeNames()
{
    QStringList names{Get(Tutti)};
    // Walks display positions and turns each into a type code through the order table before
    // asking for its name.
    for (int j = 0; j < VSicurezzaFasiTable::GetTypeCount(); ++j)
        names << VSicurezzaFasiTable::GetName(VSicurezzaFasiTable::s_nFasiTypeFromOrder[j & 0xFF]);
    return names;
}

void CFindPageSics::SetWhere(int where)
{
    m_criteria.where = where;
    CriteriaChanged();
}

void CFindPageSics::SetTypeIndex(int index)
{
    // Stored as given: it is not turned into a type code here.
    m_criteria.typeIndex = index;
    CriteriaChanged();
}

void CFindPageSics::SetText(const QString &text)
{
    m_criteria.text = text;
    CriteriaChanged();
}

void CFindPageSics::SetEachOnce(bool eachOnce)
{
    m_criteria.eachOnce = eachOnce;
    CriteriaChanged();
}

CFindThread *CFindPageSics::CreateWorker()
{
    return new CFindThreadSics(GetBanks(), m_criteria);
}
