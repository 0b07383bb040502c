/*
 * Supplies VArchivi with the callbacks that make, question, end and delete printers, or clears
 * them again. The measure is captured as a bare pointer, so it must outlive its use by those
 * printers.
 */
#include "VArchiviPrintInstall.h"

#include "VArchivi.h"
#include "VArchiviPrint.h"

#include "VPrinter.h"

void VArchiviPrintInstall(VPMeasure *measure)
{
    VArchivi::PrinterHooks hooks;
    hooks.make = [measure] {
        auto *printer = new VPrinter(measure);
        VArchiviPrintAdd(*printer);
        return printer;
    };
    hooks.destroy = [](VPrinter *printer) { delete printer; };
    hooks.printingState = [](VPrinter *printer) { return printer->GetState(); };
    hooks.endPrinting = [](VPrinter *printer) { printer->EndPrint(); };
    VArchivi::SetPrinterHooks(std::move(hooks));
}

void VArchiviPrintUninstall()
{
    VArchivi::SetPrinterHooks({});
}
