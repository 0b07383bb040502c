#pragma once
#include "vprint_export.h"
#include "VPOutput.h"
#include "VPPage.h"
#include <QList>

// An output that keeps the pages: for the preview, which paints them again
// whenever it is asked, and for tests that look at what was placed.
class VPRINT_EXPORT VPPageCollector : public VPOutput {
public:
    bool Begin(const VPPageSetup &setup) override;
    bool Page(const VPPage &page) override;
    bool End() override;

    const VPPageSetup &GetSetup() const { return m_setup; }
    const QList<VPPage> &GetPages() const { return m_pages; }
    bool IsEnded() const { return m_ended; }

private:
    VPPageSetup m_setup;
    QList<VPPage> m_pages;
    bool m_ended = false;
};
