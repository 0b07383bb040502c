#pragma once
#include "sicurezza_export.h"

class VdbArchiveDef;

// The tables of the safety plans: the phase tree (SicurezzaFasi), zones
// (SicurezzaZone) and the zones of each phase (SicurezzaFasiZone), risk types
// (SicurezzaRischiTipi), references of phases to the building model
// (SicurezzaFasiRevitRif) and the stored generation settings of a plan
// (SicurezzaRevitData).
SICUREZZA_EXPORT VdbArchiveDef *VSicurezzaGetArchiveDef();

inline constexpr int kVSicurezzaSchemaVersion = 2;
