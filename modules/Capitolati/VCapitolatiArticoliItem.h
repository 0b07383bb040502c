#pragma once
#include "capitolati_export.h"

// Item of a specification row: its element type (0 when none).
struct CAPITOLATI_EXPORT VCapitolatiArticoliItem {
    long idTipoElem = 0;
};
