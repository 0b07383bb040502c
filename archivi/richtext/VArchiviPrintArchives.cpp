/*
 * Keeps the virtual destructor's one definition out of the header.
 */
#include "VArchiviPrintArchives.h"

VArchiviPrintArchives::~VArchiviPrintArchives() = default;
