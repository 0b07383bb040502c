#pragma once
#include "dedezov_export.h"
#include <QString>

// One highlighter as lists and prints ask for it.
struct DEDEZOV_EXPORT VEvidenziatore {
    long Id = 0;
    long Color = -1; // Windows RGB value; -1 none
    QString Nome;
    int Visible = 1;
    int Lock = 0;
    int Print = 1;
};
