/*
 * Keeps one search page per article family, with the family's number as its place in the list.
 * Select fills a place on first use and announces the page; CloseFind empties all places, so that
 * the next Select starts afresh. The pages' own choices are passed on through Chosen.
 */
#include "CFindAll.h"
#include "CFindPageArts.h"
#include "CFindPageCaps.h"
#include "CFindPageMans.h"
#include "CFindPageSics.h"
#include "CFindTesti.h"

CFindAll::CFindAll(QList<CFindBank> banks, QObject *parent)
    : QObject(parent), m_banks(std::move(banks))
{
    for (int i = 0; i < kFindFamilyCount; ++i)
        m_pages.append(nullptr);
}

CFindAll::~CFindAll() = default;

QStringList CFindAll::FamilyTexts()
{
    // The order must match CFindFamily, since a position in this list serves as the index for
    // Select.
    return CFindTesti::GetList({CFindTesti::FamigliaArticoli, CFindTesti::FamigliaCapitolati, CFindTesti::FamigliaSicurezza,
                                CFindTesti::FamigliaManutenzione});
}

CFindPage *CFindAll::CreatePage(CFindFamily family, const QList<CFindBank> &banks, QObject *parent)
{
    switch (family) {
    case CFindFamily::Arts: return new CFindPageArts(banks, parent);
    case CFindFamily::Caps: return new CFindPageCaps(banks, parent);
    case CFindFamily::Sics: return new CFindPageSics(banks, parent);
    case CFindFamily::Mans: return new CFindPageMans(banks, parent);
    }
    return nullptr;
}

CFindPage *CFindAll::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}

CFindPage *CFindAll::Select(int index)
{
    if (index < 0 || index >= m_pages.size())
        return nullptr;
    if (!m_pages[index]) {
        CFindPage *page = CreatePage(CFindFamily(index), m_banks, this);
        connect(page, &CFindPage::Chosen, this, &CFindAll::Chosen);
        // The page is stored before PageCreated goes out, so a receiver can already get it from
        // GetPage. CurrentChanged follows, when the page is known.
        m_pages[index] = page;
        emit PageCreated(index, page);
    }
    if (m_current != index) {
        m_current = index;
        emit CurrentChanged(index);
    }
    return m_pages[index];
}

void CFindAll::CloseFind()
{
    for (QPointer<CFindPage> &page : m_pages) {
        if (!page)
            continue;
        page->Close();
        // Deletion waits for the event loop, as a page may still be in the middle of a call;
        // GetPage returns null for it at once.
        page->deleteLater();
        page = nullptr;
    }
    // With no current index, choosing the same family again emits CurrentChanged.
    m_current = -1;
    emit Closed();
}
