/*
 * Holds the out-of-line destructor of the abstract text measure.
 */
#include "VPMeasure.h"

VPMeasure::~VPMeasure() = default;
