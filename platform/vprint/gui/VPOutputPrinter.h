#pragma once
#include "vprint_gui_export.h"
#include "VPOutput.h"
#include <QPainter>

class QPrinter;

// Sends the pages to a printer that the caller has set up (QPrintDialog),
// or to the printer of a preview.
class VPRINT_GUI_EXPORT VPOutputPrinter : public VPOutput {
public:
    explicit VPOutputPrinter(QPrinter *printer);
    ~VPOutputPrinter() override;

    bool Begin(const VPPageSetup &setup) override;
    bool Page(const VPPage &page) override;
    bool End() override;
    QString GetError() const override;

private:
    QPrinter *m_pPrinter;
    QPainter m_painter;
    bool m_bFirst = true;
    bool m_bFailed = false;
};
