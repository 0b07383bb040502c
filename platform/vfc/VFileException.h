#pragma once
#include "vfc_export.h"
#include "VException.h"

// A file could not be opened, read or written; the message names the file.
class VFC_EXPORT VFileException : public VException {
public:
    explicit VFileException(QString message, const char *file = nullptr, int line = 0)
        : VException(std::move(message), file, line) {}
};
