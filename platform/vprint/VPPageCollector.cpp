/*
 * Stores a copy of each page it receives; Begin drops the earlier run, so a collector can be
 * reused.
 */
#include "VPPageCollector.h"

bool VPPageCollector::Begin(const VPPageSetup &setup)
{
    m_setup = setup;
    m_pages.clear();
    m_ended = false;
    return true;
}

bool VPPageCollector::Page(const VPPage &page)
{
    m_pages.append(page);
    return true;
}

bool VPPageCollector::End()
{
    m_ended = true;
    return true;
}
