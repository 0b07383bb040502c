/*
 * Paints laid-out pages on a QPrinter that the caller owns. Begin sets the paper, Page starts the
 * painter on the first page and asks for a new sheet before each later one, and End closes the
 * job. A failure in Page stays in m_bFailed, from which End and GetError answer until the next
 * Begin.
 */
#include "VPOutputPrinter.h"

#include "VPPainter.h"
#include "VPPage.h"

#include <QPageLayout>
#include <QPrinter>

#include "VResourceLanguage.h"

VPOutputPrinter::VPOutputPrinter(QPrinter *printer) : m_pPrinter(printer) {}

VPOutputPrinter::~VPOutputPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool VPOutputPrinter::Begin(const VPPageSetup &setup)
{
    // The match disregards orientation, so 297 by 210 mm is found as A4, and the Landscape flag
    // below turns it.
    const QPageSize size(QSizeF(VPSize::ToMillimetres(setup.width), VPSize::ToMillimetres(setup.height)),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
    // Puts the origin at the corner of the paper, not of the printable area, as the pages'
    // coordinates expect.
    m_pPrinter->setFullPage(true);
    m_pPrinter->setPageLayout(QPageLayout(size, setup.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0)));
    m_bFirst = true;
    m_bFailed = false;
    return true;
}

bool VPOutputPrinter::Page(const VPPage &page)
{
    if (m_bFirst) {
        if (!m_painter.isActive() && !m_painter.begin(m_pPrinter)) {
            m_bFailed = true;
            return false;
        }
        m_bFirst = false;
    } else if (!m_pPrinter->newPage()) {
        m_bFailed = true;
        return false;
    }
    VPPainter::Draw(m_painter, page, m_pPrinter->resolution() / 1440.0);
    return true;
}

bool VPOutputPrinter::End()
{
    if (m_painter.isActive())
        m_painter.end();
    return !m_bFailed;
}

QString VPOutputPrinter::GetError() const
{
    return m_bFailed ? VResourceLanguage(QStringLiteral("vprint")).LoadString(103) : QString();
}
