/*
 * Draws laid-out pages into a PDF through a painter on a writer on a save file. Begin opens the
 * file, each Page adds one sheet, and End finishes the document and commits it. The three are
 * taken down painter first, since each writes into the next. Cancel, which the destructor also
 * calls, drops the file without a commit.
 */
#include "VPOutputPdf.h"

#include "VPPainter.h"
#include "VPPage.h"
#include "VSaveFile.h"

#include <QPageLayout>
#include <QPdfWriter>

VPOutputPdf::VPOutputPdf(const QString &path, const QString &title) : m_strPath(path), m_strTitle(title) {}

VPOutputPdf::~VPOutputPdf()
{
    Cancel();
}

void VPOutputPdf::Cancel()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    // A run that did not end leaves no file behind.
    m_file.reset();
}

bool VPOutputPdf::Begin(const VPPageSetup &setup)
{
    m_file = std::make_unique<VSaveFile>(m_strPath);
    if (!m_file->Open()) {
        m_strError = m_file->Error();
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file->Device());
    // At 1440 dots to the inch one device unit is one twip, so the scale that Page hands to Draw
    // is 1.
    m_writer->setResolution(1440);
    m_writer->setCreator(QStringLiteral("Lumo"));
    if (!m_strTitle.isEmpty())
        m_writer->setTitle(m_strTitle);
    const QPageSize size(QSizeF(VPSize::ToMillimetres(setup.width), VPSize::ToMillimetres(setup.height)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    m_writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_bFirst = true;
    return true;
}

bool VPOutputPdf::Page(const VPPage &page)
{
    if (!m_writer)
        return false;
    // The writer already has its first page when the painter begins; newPage is needed only for
    // the later ones.
    if (m_bFirst) {
        if (!m_painter.begin(m_writer.get())) {
            m_strError = QStringLiteral("PDF");
            return false;
        }
        m_bFirst = false;
    } else if (!m_writer->newPage()) {
        return false;
    }
    VPPainter::Draw(m_painter, page, m_writer->resolution() / 1440.0);
    return true;
}

bool VPOutputPdf::End()
{
    if (!m_writer)
        return false;
    if (m_bFirst)
        m_painter.begin(m_writer.get()); // a run without pages still gives a valid file
    // Ending the painter writes out the rest of the PDF, so it has to come before Commit.
    const bool ended = m_painter.end();
    m_writer.reset();
    const bool ok = ended && m_file->Commit();
    if (!ok)
        m_strError = m_file->Error().isEmpty() ? QStringLiteral("PDF") : m_file->Error();
    m_file.reset();
    return ok;
}
