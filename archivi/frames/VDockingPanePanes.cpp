/*
 * Defines the pane interface's virtual destructor out of line, as defaulted.
 */
#include "VDockingPanePanes.h"

VDockingPanePanes::~VDockingPanePanes() = default;
