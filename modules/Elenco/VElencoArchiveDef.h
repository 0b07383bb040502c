#pragma once
#include "elenco_export.h"

class VdbArchiveDef;

// The tables of the price lists: articles and their chapter rows (Elenco),
// chapters (ElencoCapitoli), price tables (ElencoTipologie), prices
// (ElencoPrezzi), the settings of each archive (ElencoInfo) and the
// aggregations (ElencoAggregazioni, ElencoAggregazioniValori).
ELENCO_EXPORT VdbArchiveDef *VElencoGetArchiveDef();

// 3: the code and the text aggregations are listed with; 4: indexes that
// answer the look-ups of articles and prices by key on their own (a file
// of an earlier schema is read without them).
inline constexpr int kVElencoSchemaVersion = 4;
