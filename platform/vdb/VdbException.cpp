#include "VdbException.h"

VdbException::VdbException(QString message, const char *file, int line)
    : VException(std::move(message), file, line)
{
}

void VdbThrowException(const QString &text)
{
    throw VdbException(text);
}
