/*
 * Defines the virtual destructor of the print process base class.
 */
#include "VArchiviPrintProcessBase.h"

VArchiviPrintProcessBase::~VArchiviPrintProcessBase() = default;
