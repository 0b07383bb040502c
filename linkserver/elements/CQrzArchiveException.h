#pragma once
#include "lumolink_export.h"
#include "VException.h"

// A read or write error of a text archive: the device failed, or the input
// is not a text file of lines the archive accepts (a line that never ends).
// Carries the number of the line where it happened.
class LUMOLINK_EXPORT CQrzArchiveException : public VException {
public:
    CQrzArchiveException(QString message, qint64 lineNumber, const char *file = nullptr, int line = 0);
    qint64 lineNumber() const { return m_lineNumber; }

private:
    qint64 m_lineNumber;
};
