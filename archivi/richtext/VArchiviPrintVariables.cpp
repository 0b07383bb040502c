/*
 * Defines the class's virtual destructor out of line, as the default.
 */
#include "VArchiviPrintVariables.h"

VArchiviPrintVariables::~VArchiviPrintVariables() = default;
