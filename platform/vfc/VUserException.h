#pragma once
#include "vfc_export.h"
#include "VException.h"

// The user stopped an operation, or its failure was already shown: callers
// unwind quietly and ReportError shows nothing.
class VFC_EXPORT VUserException : public VException {
public:
    explicit VUserException(QString message = {}, const char *file = nullptr, int line = 0)
        : VException(std::move(message), file, line) {}
    int ReportError(unsigned = 0, int = -1) const override { return 0; }
};
