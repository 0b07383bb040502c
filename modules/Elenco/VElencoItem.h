#pragma once
#include "elenco_export.h"

// Item of a price-list row: the row's values stay in the recordset, so the
// item carries nothing of its own.
struct ELENCO_EXPORT VElencoItem {
};
