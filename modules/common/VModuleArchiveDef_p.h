#pragma once
// Shorthand of the modules' schema definitions.
#include "VdbArchiveDef.h"

namespace vmodule_p {
constexpr int N = vdbFieldNullable; // ordinary column
constexpr int K = vdbFieldAutoKey;  // counter primary key
constexpr int A = 20;               // row of an archive: removed with its catalogue row
constexpr int AK = 16;              // refers to the catalogue and is the table's key
} // namespace vmodule_p

#define VMODULE_END_FIELDS {nullptr, 0, 0, 0, nullptr, nullptr, 0, 0}
#define VMODULE_END_INDEXES {0, nullptr, 0, 0, 0, 0, {}}
#define VMODULE_PK(col) {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{col, 0}}}
// The column that ties a row to its archive.
#define VMODULE_ID_ARCHIVIO {"IdArchivio", adInteger, 0, vmodule_p::A, "Dedezov", "Id", 1, 1}
