/*
 * Hands message and source position to VException and keeps the archive's line number.
 */
#include "CQrzArchiveException.h"

CQrzArchiveException::CQrzArchiveException(QString message, qint64 lineNumber, const char *file, int line)
    : VException(std::move(message), file, line), m_lineNumber(lineNumber)
{
}
