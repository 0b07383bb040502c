#pragma once
#include "dedezov_export.h"

// A reference into a data bank, kept for the modules: three values, all 0
// after construction.
struct DEDEZOV_EXPORT VArchiviBancaDatiRifInfo {
    long m_lId = 0;
    unsigned char m_nBancaDati = 0;
    long m_lIdArchivio = 0;
};
