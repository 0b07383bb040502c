#pragma once
#include "vfc_export.h"
#include "VException.h"

// A binary archive stream could not be read or written.
class VFC_EXPORT VArchiveException : public VException {
public:
    enum Cause {
        EndOfFile = 1,   // the stream ended inside a value or a section
        BadFormat = 2,   // bytes that no writer of the form produces
        WriteError = 3,  // the device refused the bytes
        BadUse = 4,      // reading from a storing archive, unbalanced sections
    };
    VArchiveException(Cause cause, QString message, const char *file = nullptr, int line = 0)
        : VException(std::move(message), file, line), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};
