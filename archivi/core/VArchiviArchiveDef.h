#pragma once
#include "dedezov_export.h"

class VdbArchiveDef;

// The schema "Dedezov" that every archive database carries: the catalogue of
// archives, the reference tables shared by its archives, permissions,
// components, open-archive markers, display formats and information blocks.
// Built once while the library loads and linked into the layer's list.
DEDEZOV_EXPORT void VArchiviArchiveDefInit();
// The definition; built on first use when the start-up has not run yet.
DEDEZOV_EXPORT VdbArchiveDef *VArchiviGetArchiveDef();

inline constexpr int kVArchiviSchemaVersion = 38;
