#pragma once
#include <vfc/VResourceLanguage.h>

// The texts of the archive library: every message and name it shows is
// loaded through this object, in the current language.
const VResourceLanguage &VArchiviResource();
