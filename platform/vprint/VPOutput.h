#pragma once
#include "vprint_export.h"
#include "VPPageSetup.h"

class VPPage;

// Where finished pages go: a PDF file, a printer, a preview, or a list kept
// for a test. Pages arrive in order with their numbers resolved.
class VPRINT_EXPORT VPOutput {
public:
    virtual ~VPOutput();
    // False when the output cannot start (a file that cannot be written).
    virtual bool Begin(const VPPageSetup &setup) = 0;
    virtual bool Page(const VPPage &page) = 0;
    // False when the output could not be finished.
    virtual bool End() = 0;
    // Ends a run that failed part way; an output that makes a file leaves
    // none. By default the same as End().
    virtual void Cancel();
    // A message for the user when one of the above failed.
    virtual QString GetError() const;
};
