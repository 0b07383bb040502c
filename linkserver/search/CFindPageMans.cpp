/*
 * Supplies the maintenance variant of the search page, with a text, a place to look and a type
 * filter as criteria. An empty text blocks the search whatever the other two hold.
 */
#include "CFindPageMans.h"
#include "CFindTesti.h"

#include "VManutenzione.h"

using namespace CFindTesti;

CFindPageMans::CFindPageMans(QList<CFindBank> banks, QObject *parent)
    : CFindPage(CFindFamily::Mans, std::move(banks), parent)
{
}

QStringList CFindPageMans::GetHeadings() const
{
    return GetList({ColUnita, ColArchivio, ColCodice, ColTitolo, ColDescrizione});
}

QList<int> CFindPageMans::GetWidths() const
{
    return {120, 160, 100, 100, 140};
}

QStringList CFindPageMans::TypeNames(QList<int> *images)
{
    QStringList names{Get(Tutti)};
    for (int t = 0; t <= 9; ++t) {
        const int image = VManutenzione::GetUTImageFromTipologia(static_cast<unsigned char>(t));
        // A type with a negative image gets no entry, so positions in the list need not equal type
        // codes.
        if (image < 0)
            continue;
        names << VManutenzione::GetUTImageText(static_cast<unsigned char>(image));
        // Images are appended without clearing, so the caller's list must come empty for its first
        // item to go with the second name.
        if (images)
            images->append(image);
    }
    return names;
}

void CFindPageMans::SetWhere(int where)
{
    m_criteria.where = where;
    CriteriaChanged();
}

void CFindPageMans::SetTypeEntry(int entry)
{
    // Zero or a negative entry means every type.
    m_criteria.typeFilter = entry <= 0 ? CFindThreadMans::kEveryType : VManutenzione::GetUTTipologiaFromImage(entry - 1);
    CriteriaChanged();
}

void CFindPageMans::SetText(const QString &text)
{
    m_criteria.text = text;
    CriteriaChanged();
}

CFindThread *CFindPageMans::CreateWorker()
{
    return new CFindThreadMans(GetBanks(), m_criteria);
}
