#pragma once
#include "capitolati_export.h"

class VdbArchiveDef;

// The tables of the specifications: articles and chapters
// (CapitolatiArticoli), element types (CapitolatiTipiElem), references of
// articles to the building model (CapitolatiArtsRevitRif) and references
// between articles made in their texts (CapitolatiEditorRif).
CAPITOLATI_EXPORT VdbArchiveDef *VCapitolatiGetArchiveDef();

inline constexpr int kVCapitolatiSchemaVersion = 2;
