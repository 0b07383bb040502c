#pragma once
#include "vprint_export.h"
#include <QString>

// An entry of a print index: a heading with its code and level and the page
// on which it printed.
struct VPRINT_EXPORT VPIndexEntry {
    QString index; // name of the index
    QString code;
    QString text;
    int level = 0;
    int page = 0;

    bool operator==(const VPIndexEntry &) const = default;
};
