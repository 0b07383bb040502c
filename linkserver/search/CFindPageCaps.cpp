/*
 * Supplies the two columns and the worker for a search whose only criterion is one text; SetText
 * stores it and announces the change, and CreateWorker passes it on.
 */
#include "CFindPageCaps.h"
#include "CFindTesti.h"
#include "CFindThreadCaps.h"

using namespace CFindTesti;

CFindPageCaps::CFindPageCaps(QList<CFindBank> banks, QObject *parent)
    : CFindPage(CFindFamily::Caps, std::move(banks), parent)
{
}

QStringList CFindPageCaps::GetHeadings() const
{
    return GetList({ColArchivio, ColArticolo});
}

QList<int> CFindPageCaps::GetWidths() const
{
    return {120, 160};
}

void CFindPageCaps::SetText(const QString &text)
{
    m_text = text;
    CriteriaChanged();
}

CFindThread *CFindPageCaps::CreateWorker()
{
    return new CFindThreadCaps(GetBanks(), m_text);
}
