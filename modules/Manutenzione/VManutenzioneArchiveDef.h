#pragma once
#include "manutenzione_export.h"

class VdbArchiveDef;

// The tables of the maintenance plans: the tree of units and their detail
// nodes (ManutUTTree), the units (ManutUT), their technical sheets,
// requirements, anomalies and interventions, and the references of tree
// nodes to the building model (ManutUTTreeRvtRif).
MANUTENZIONE_EXPORT VdbArchiveDef *VManutenzioneGetArchiveDef();

inline constexpr int kVManutenzioneSchemaVersion = 1;
