/*
 * Feeds pages laid out earlier to Qt's preview dialog, which has Paint draw the whole run each
 * time it asks.
 */
#include "VPPreview.h"

#include "VPOutputPrinter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

// m_pages is a member by value, so the caller's collector need not outlive the preview.
VPPreview::VPPreview(const VPPageCollector &pages, QObject *parent) : QObject(parent), m_pages(pages) {}

QPrintPreviewDialog *VPPreview::CreateDialog(QWidget *parent)
{
    auto *dialog = new QPrintPreviewDialog(parent);
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, &VPPreview::Paint);
    return dialog;
}

int VPPreview::Exec(QWidget *parent)
{
    QPrintPreviewDialog *dialog = CreateDialog(parent);
    const int result = dialog->exec();
    // The parent would otherwise keep each closed dialog until its own end.
    delete dialog;
    return result;
}

void VPPreview::Paint(QPrinter *printer)
{
    VPOutputPrinter out(printer);
    out.Begin(m_pages.GetSetup());
    for (const VPPage &page : m_pages.GetPages())
        if (!out.Page(page))
            break;
    out.End();
}
